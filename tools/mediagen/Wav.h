#pragma once
#include <string>
#include <vector>

namespace mediagen {

// A mono 16-bit PCM RIFF/WAVE file of the samples (-1..1, clipped).
std::string EncodeWav(const std::vector<float>& samples, int sampleRate);

}  // namespace mediagen
