/*
 * Turns a clip's file bytes into 16-bit interleaved samples. DecodeClip picks a decoder by the
 * leading tags; both decoders hand Store a callback that returns one sample by frame and channel,
 * so the mixing to stereo is written once. Failures come back as false with a text in `error`,
 * including the exceptions of the WAVE reader.
 */
#include "render/ClipDecoder.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <stdexcept>

#include "engine/resources/AudioFormats.h"

namespace render {

namespace {

// One sample of `bytes` bytes (little endian; 8-bit samples are unsigned) as a 16-bit one.
int16_t Sample(const char* p, int bytes) {
  const auto* u = reinterpret_cast<const uint8_t*>(p);
  switch (bytes) {
    // Unsigned 8-bit silence is 128, so 0 becomes -32768, 128 becomes 0 and 255 becomes 32512.
    case 1: return static_cast<int16_t>((static_cast<int>(u[0]) - 128) * 256);
    case 2: return static_cast<int16_t>(u[0] | u[1] << 8);
    default: return static_cast<int16_t>(u[bytes - 2] | u[bytes - 1] << 8);  // the top 16 bits
  }
}

// Interleaved samples of `channels` channels, mixed down to stereo when there are more.
void Store(DecodedClip& out, int channels, size_t frames, const std::function<int16_t(size_t, int)>& at) {
  out.channels = std::min(channels, 2);
  out.samples.resize(frames * static_cast<size_t>(out.channels));
  for (size_t f = 0; f < frames; ++f) {
    if (channels <= 2) {
      for (int c = 0; c < channels; ++c) out.samples[f * static_cast<size_t>(channels) + static_cast<size_t>(c)] = at(f, c);
      continue;
    }
    // Even channels to the left, odd ones to the right.
    int sum[2] = {0, 0}, count[2] = {0, 0};
    // Summed as int, since two 16-bit values can already overflow int16_t. With three channels the
    // left is the mean of 0 and 2 and the right is channel 1 alone, so neither count is zero.
    for (int c = 0; c < channels; ++c) sum[c % 2] += at(f, c), ++count[c % 2];
    for (int side = 0; side < 2; ++side)
      out.samples[f * 2 + static_cast<size_t>(side)] = static_cast<int16_t>(sum[side] / count[side]);
  }
}

bool DecodeWav(std::string_view b, DecodedClip& out, std::string& error) {
  engine::WavLayout wav;
  try {
    wav = engine::ReadWavLayout(b);
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
  const int channels = wav.info.channels, bytesPerSample = wav.bytesPerSample;
  const size_t frameBytes = static_cast<size_t>(channels) * static_cast<size_t>(bytesPerSample);
  const char* data = wav.data.data();
  out.frequency = wav.info.frequency;
  // `samples` is taken as a count of frames: each one spans frameBytes, 6 bytes for 24-bit stereo.
  Store(out, channels, static_cast<size_t>(wav.info.samples), [&](size_t f, int c) {
    return Sample(data + f * frameBytes + static_cast<size_t>(c * bytesPerSample), bytesPerSample);
  });
  return true;
}

bool DecodeOgg(std::string_view b, DecodedClip& out, std::string& error) {
  // The decoder takes its length as an int, so a larger size would be cut by the cast below.
  if (b.size() > static_cast<size_t>(INT_MAX)) {
    error = "Ogg file too large";
    return false;
  }
  int channels = 0, rate = 0;
  short* pcm = nullptr;
  int frames = stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(b.data()), static_cast<int>(b.size()),
                                        &channels, &rate, &pcm);
  if (frames < 0 || !pcm || channels <= 0) {
    std::free(pcm);
    error = "not a readable Ogg Vorbis file";
    return false;
  }
  out.frequency = rate;
  Store(out, channels, static_cast<size_t>(frames),
        [&](size_t f, int c) { return static_cast<int16_t>(pcm[f * static_cast<size_t>(channels) + static_cast<size_t>(c)]); });
  // stb_vorbis allocated the buffer and the callback reads from it, so it is freed only after
  // Store.
  std::free(pcm);
  return true;
}

}  // namespace

bool DecodeClip(std::string_view bytes, DecodedClip& out, std::string& error) {
  // Both decoders fill `out` only after their checks pass, so a false return leaves it empty.
  out = DecodedClip{};
  if (bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WAVE") return DecodeWav(bytes, out, error);
  if (bytes.size() >= 4 && bytes.substr(0, 4) == "OggS") return DecodeOgg(bytes, out, error);
  error = "neither a WAVE nor an Ogg Vorbis file";
  return false;
}

}  // namespace render
