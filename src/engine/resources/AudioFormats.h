#pragma once
#include <string_view>

namespace engine {

struct AudioFormatInfo {
  int channels = 0;
  int frequency = 0;
  long long samples = 0;  // frames per channel
};

// A RIFF/WAVE integer PCM file's facts and its samples: the data chunk, as much of it as the file holds.
struct WavLayout {
  AudioFormatInfo info;
  int bytesPerSample = 0;
  std::string_view data;
};

// Reads a RIFF/WAVE PCM file's layout; throws std::runtime_error with the reason otherwise.
WavLayout ReadWavLayout(std::string_view bytes);
// Its header facts alone.
AudioFormatInfo ReadWavInfo(std::string_view bytes);
// Reads the facts of an Ogg Vorbis file (stb_vorbis); throws std::runtime_error otherwise.
AudioFormatInfo ReadOggInfo(std::string_view bytes);

}  // namespace engine
