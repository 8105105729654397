#pragma once
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

class AudioOutput;
class AudioSource;

// The audio of one engine: the installed output (none headless), the listener's master volume and
// the sources that are sounding, whose clocks it advances each frame in unscaled time (sound does not follow
// the time scale).
class AudioSystem final : public EngineSystem {
 public:
  static AudioSystem& Get();
  static AudioSystem* Find();

  // The device output; null for silence. Shared so the back end can close its device before the engine ends.
  void SetOutput(std::shared_ptr<AudioOutput> output);
  AudioOutput* output() const { return output_.get(); }

  float masterVolume() const { return masterVolume_; }
  void SetMasterVolume(float v);

  void Activate(AudioSource* s);
  void Deactivate(AudioSource* s);
  std::size_t activeCount() const;

  void OnAnimate(float deltaTime, float unscaledDeltaTime) override;

 private:
  std::shared_ptr<AudioOutput> output_;
  std::vector<AudioSource*> active_;
  float masterVolume_ = 1.0f;
};

}  // namespace engine
