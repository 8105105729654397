#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine {

// Little-endian integers in sound file bytes (RIFF chunks), at a byte offset the caller has checked.
inline uint32_t LittleU32(std::string_view b, size_t at) {
  return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) | static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}
inline uint16_t LittleU16(std::string_view b, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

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
