#pragma once
#include <memory>

namespace engine {

class AudioClip;

// How one voice sounds. Volume is the final gain (source volume x one-shot scale x listener volume).
struct VoiceSettings {
  float volume = 1.0f;
  bool mute = false;
  bool loop = false;
  float pitch = 1.0f;
};

// Where sources send their sound: the desktop back end installs a device output, headless there is none and
// sources only keep time. A voice plays one clip from a start time, once or looping, until stopped or done;
// ids are never reused, 0 means "could not play" (no device, clip the device cannot read).
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  virtual int Start(const std::shared_ptr<AudioClip>& clip, const VoiceSettings& settings, float startSeconds) = 0;
  virtual void Stop(int voice) = 0;
  virtual void SetPaused(int voice, bool paused) = 0;
  virtual void Update(int voice, const VoiceSettings& settings) = 0;
};

}  // namespace engine
