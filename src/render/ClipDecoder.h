#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace render {

// A clip's sound as 16-bit samples, interleaved, for outputs that take raw samples (OpenAL in the browser).
struct DecodedClip {
  int channels = 0;  // 1 or 2: more are mixed down to two
  int frequency = 0;
  std::vector<int16_t> samples;
  size_t frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
};

// WAVE integer PCM (8, 16, 24 or 32 bit) or Ogg Vorbis bytes; false with the reason when they are neither.
bool DecodeClip(std::string_view bytes, DecodedClip& out, std::string& error);

}  // namespace render
