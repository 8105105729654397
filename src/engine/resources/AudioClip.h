#pragma once
#include <memory>
#include <string>

#include "engine/resources/Asset.h"

namespace engine {

// A sound (".wav" PCM 8/16/24/32 bit, or ".ogg" Vorbis). Headless only the format facts are read; the file bytes
// are kept for the desktop audio back end to decode.
class AudioClip final : public Asset {
 public:
  enum class Encoding { None, Wav, Ogg };

  // A clip made in code (silent; no bytes).
  AudioClip(int samples, int channels, int frequency);
  // From file bytes; throws std::runtime_error with the reason when they are not a supported sound.
  static std::shared_ptr<AudioClip> FromWav(std::string bytes);
  static std::shared_ptr<AudioClip> FromOgg(std::string bytes);

  const char* typeName() const override { return "AudioClip"; }
  // Seconds.
  float length() const { return frequency_ > 0 ? static_cast<float>(static_cast<double>(samples_) / frequency_) : 0; }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  // Sample frames per channel.
  int samples() const { return samples_; }
  Encoding encoding() const { return encoding_; }
  const std::string& bytes() const { return bytes_; }

 private:
  AudioClip() = default;

  int samples_ = 0;
  int channels_ = 0;
  int frequency_ = 0;
  Encoding encoding_ = Encoding::None;
  std::string bytes_;
};

}  // namespace engine
