/*
 * Builds the whole WAV file in memory: a 44-byte header, then the samples as little-endian 16-bit
 * integers.
 */
#include "Wav.h"

#include <cmath>
#include <cstdint>

namespace mediagen {

namespace {
void U32(std::string& o, uint32_t v) {
  for (int i = 0; i < 4; ++i) o.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void U16(std::string& o, uint16_t v) {
  o.push_back(static_cast<char>(v & 0xFF));
  o.push_back(static_cast<char>((v >> 8) & 0xFF));
}
}  // namespace

std::string EncodeWav(const std::vector<float>& samples, int rate) {
  uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::string o = "RIFF";
  // The RIFF size leaves out its own first 8 bytes, hence 44 - 8 = 36.
  U32(o, 36 + dataBytes);
  o += "WAVEfmt ";
  U32(o, 16);
  U16(o, 1);  // integer PCM
  U16(o, 1);  // mono
  U32(o, static_cast<uint32_t>(rate));
  U32(o, static_cast<uint32_t>(rate) * 2);
  U16(o, 2);
  U16(o, 16);
  o += "data";
  U32(o, dataBytes);
  for (float s : samples) {
    float c = s > 1 ? 1 : (s < -1 ? -1 : s);
    // Scaling by 32767 keeps both ends in range: 1 becomes 32767 and -1 becomes -32767.
    U16(o, static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767.0f))));
  }
  return o;
}

}  // namespace mediagen
