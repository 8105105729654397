/*
 * Extracts channel count, sample rate and length from the raw bytes of WAVE and Ogg Vorbis sounds.
 * The WAVE side walks the RIFF chunks itself and also returns a view of the sample data, while the
 * Ogg side asks stb_vorbis. Both report unusable input by throwing std::runtime_error, and neither
 * keeps state between calls.
 */
#include "engine/resources/AudioFormats.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <climits>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace engine {

namespace {
// Little-endian integers in sound file bytes (RIFF chunks), at a byte offset the caller has checked.
uint32_t LittleU32(std::string_view b, size_t at) {
  // Each byte goes through uint8_t first because char may be signed: 0x80 would otherwise widen to
  // 0xFFFFFF80 and spoil the higher bytes.
  return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) | static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}
uint16_t LittleU16(std::string_view b, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

constexpr uint16_t kPcm = 1;
constexpr uint16_t kExtensible = 0xFFFE;
}  // namespace

// Walks the chunks from offset 12 and returns at the first data chunk, so nothing after it is
// looked at. The returned data is a view into b: the caller must keep those bytes alive while
// using it.
WavLayout ReadWavLayout(std::string_view b) {
  if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE")
    throw std::runtime_error("not a RIFF/WAVE file");
  bool haveFormat = false;
  uint16_t channels = 0, blockAlign = 0, bits = 0;
  uint32_t rate = 0;
  size_t at = 12;
  while (at + 8 <= b.size()) {
    std::string_view id = b.substr(at, 4);
    uint64_t size = LittleU32(b, at + 4);
    size_t body = at + 8;
    if (id == "fmt ") {
      if (size < 16 || body + 16 > b.size()) throw std::runtime_error("WAVE format chunk is cut short");
      uint16_t format = LittleU16(b, body);
      // The extensible form keeps its real format code 24 bytes into the chunk. When the chunk is
      // too short for that, the code stays 0xFFFE and the next check refuses it.
      if (format == kExtensible && size >= 40 && body + 26 <= b.size()) format = LittleU16(b, body + 24);
      if (format != kPcm) throw std::runtime_error("WAVE data is not integer PCM (format " + std::to_string(format) + ")");
      channels = LittleU16(b, body + 2);
      rate = LittleU32(b, body + 4);
      blockAlign = LittleU16(b, body + 12);
      bits = LittleU16(b, body + 14);
      if (bits != 8 && bits != 16 && bits != 24 && bits != 32)
        throw std::runtime_error("unsupported WAVE sample size " + std::to_string(bits) + " bits");
      // Besides catching bad headers, this guarantees that blockAlign is at least 1 for the
      // division in the data branch. For 16-bit stereo it must be 2 * 2 = 4.
      if (channels == 0 || rate == 0 || blockAlign != channels * (bits / 8))
        throw std::runtime_error("WAVE format chunk is inconsistent");
      haveFormat = true;
    } else if (id == "data") {
      if (!haveFormat) throw std::runtime_error("WAVE data comes before its format chunk");
      // A truncated (or still-streaming) file holds fewer bytes than it claims: count what is there.
      uint64_t available = b.size() - body;
      uint64_t dataBytes = size < available ? size : available;
      WavLayout wav;
      wav.info.channels = channels;
      wav.info.frequency = static_cast<int>(rate);
      // Rounds down to whole frames: 10 bytes with a blockAlign of 4 count as 2 frames, although
      // data still spans all 10.
      wav.info.samples = static_cast<long long>(dataBytes / blockAlign);
      wav.bytesPerSample = bits / 8;
      wav.data = b.substr(body, static_cast<size_t>(dataBytes));
      return wav;
    }
    // A 5-byte chunk therefore advances 6 bytes from its body.
    at = body + size + (size & 1);  // chunks are padded to even sizes
  }
  throw std::runtime_error(haveFormat ? "WAVE file has no data chunk" : "WAVE file has no format chunk");
}

AudioFormatInfo ReadWavInfo(std::string_view b) { return ReadWavLayout(b).info; }

AudioFormatInfo ReadOggInfo(std::string_view b) {
  // stb_vorbis takes the length as an int, so a larger size has to be refused before the cast.
  if (b.size() > static_cast<size_t>(INT_MAX)) throw std::runtime_error("Ogg file too large");
  int error = 0;
  stb_vorbis* v = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(b.data()), static_cast<int>(b.size()),
                                         &error, nullptr);
  if (!v) throw std::runtime_error("not a readable Ogg Vorbis file (error " + std::to_string(error) + ")");
  stb_vorbis_info vi = stb_vorbis_get_info(v);
  unsigned int frames = stb_vorbis_stream_length_in_samples(v);
  // The info struct and the frame count are copies and outlive the decoder. Closing before the
  // check below means its throw leaks nothing.
  stb_vorbis_close(v);
  if (vi.channels <= 0 || vi.sample_rate == 0) throw std::runtime_error("Ogg Vorbis stream without channels");
  AudioFormatInfo info;
  info.channels = vi.channels;
  info.frequency = static_cast<int>(vi.sample_rate);
  info.samples = frames;
  return info;
}

}  // namespace engine
