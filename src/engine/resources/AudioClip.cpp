/*
 * Turns WAV and Ogg bytes into clips: the format facts are read first, which throws on unsupported
 * input, and then the unchanged bytes are moved into the clip. A static initialiser registers both
 * readers by extension.
 */
#include "engine/resources/AudioClip.h"

#include <algorithm>
#include <climits>

#include "engine/resources/AudioFormats.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {
std::shared_ptr<AudioClip> Build(const AudioFormatInfo& info) {
  // Clamps the 64-bit frame count before narrowing, so 3,000,000,000 frames become 2,147,483,647
  // instead of a negative int.
  return std::make_shared<AudioClip>(static_cast<int>(std::min<long long>(info.samples, INT_MAX)), info.channels,
                                     info.frequency);
}
}  // namespace

AudioClip::AudioClip(int samples, int channels, int frequency)
    : samples_(std::max(samples, 0)), channels_(std::max(channels, 0)), frequency_(std::max(frequency, 0)) {}

std::shared_ptr<AudioClip> AudioClip::FromWav(std::string bytes) {
  // Build must run before the move below, because ReadWavInfo views these same bytes.
  auto clip = Build(ReadWavInfo(bytes));
  clip->encoding_ = Encoding::Wav;
  clip->bytes_ = std::move(bytes);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromOgg(std::string bytes) {
  auto clip = Build(ReadOggInfo(bytes));
  clip->encoding_ = Encoding::Ogg;
  clip->bytes_ = std::move(bytes);
  return clip;
}

namespace {
[[maybe_unused]] const bool kRegistered = [] {
  Resources::RegisterLoader(".wav", typeid(AudioClip), [](const AssetSource& src) { return AudioClip::FromWav(src.bytes); });
  Resources::RegisterLoader(".ogg", typeid(AudioClip), [](const AssetSource& src) { return AudioClip::FromOgg(src.bytes); });
  return true;
}();
}  // namespace

}  // namespace engine
