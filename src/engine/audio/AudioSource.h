#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class AudioClip;
struct VoiceSettings;

// Plays clips on an object. The source keeps its own clock: a clip that does not loop stops once its length
// (divided by the pitch) has passed, with or without a device, so headless runs see the same playing state a
// player hears. PlayOneShot layers extra clips that end on their own; Stop and Pause cover them too.
class AudioSource final : public Component {
 public:
  AudioSource();
  ~AudioSource() override;

  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  // Changing the clip stops what the source was playing.
  void SetClip(std::shared_ptr<AudioClip> clip);
  bool loop() const { return loop_; }
  void SetLoop(bool loop);
  bool mute() const { return mute_; }
  void SetMute(bool mute);
  float volume() const { return volume_; }
  void SetVolume(float volume);  // clamped to 0..1
  float pitch() const { return pitch_; }
  void SetPitch(float pitch);    // clamped to 0.01..3
  bool playOnAwake = true;

  // From the start of the clip (restarts when already playing).
  void Play();
  void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
  void Stop();
  void Pause();
  void UnPause();
  // The clip or a one-shot is sounding (false while paused).
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  // Seconds into the clip.
  float time() const { return time_; }
  void SetTime(float seconds);

  // The engine's audio clock (unscaled seconds); ends clips and one-shots whose time is up.
  void Advance(float seconds);
  // Starts the current sound again on the output now installed (its old voices are forgotten).
  void Resync();
  // Sends volume, mute, loop and pitch to the output again (the listener volume changed).
  void RefreshSettings() { PushSettings(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct OneShot {
    std::shared_ptr<AudioClip> clip;
    float volumeScale = 1.0f;
    float time = 0.0f;
    int voice = 0;
  };
  VoiceSettings Settings(float volumeScale, bool loop) const;
  void StartMainVoice();
  void StopVoices();
  void PushSettings();
  void UpdateActive();

  std::shared_ptr<AudioClip> clip_;
  bool loop_ = false;
  bool mute_ = false;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool playing_ = false;
  bool paused_ = false;
  float time_ = 0.0f;
  int voice_ = 0;
  std::vector<OneShot> oneShots_;
  bool active_ = false;  // in the audio system's list
};

}  // namespace engine
