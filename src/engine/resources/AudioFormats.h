#pragma once
#include <string_view>

namespace engine {

struct AudioFormatInfo {
  int channels = 0;
  int frequency = 0;
  long long samples = 0;  // frames per channel
};

// Reads the header facts of a RIFF/WAVE PCM file; throws std::runtime_error with the reason otherwise.
AudioFormatInfo ReadWavInfo(std::string_view bytes);
// Reads the facts of an Ogg Vorbis file (stb_vorbis); throws std::runtime_error otherwise.
AudioFormatInfo ReadOggInfo(std::string_view bytes);

}  // namespace engine
