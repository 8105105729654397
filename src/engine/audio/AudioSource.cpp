/*
 * Keeps the playing state and clock of one main clip and its layered one-shots, and mirrors them
 * to output voices when an output exists. Play and PlayOneShot enter the source in the audio
 * system's list through UpdateActive; the system then calls Advance each frame until nothing is
 * left to play, and UpdateActive takes the source out again. A voice id of 0 means there is no
 * device voice, so the clocks run on without one. Setters for volume, mute, loop and pitch reach
 * running voices through PushSettings.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/AudioClip.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

namespace {
AudioOutput* Out() {
  // Uses Find, which gives null when no engine is current, so that cleanup such as the destructor
  // also works then.
  AudioSystem* s = AudioSystem::Find();
  return s ? s->output() : nullptr;
}
float Master() {
  AudioSystem* s = AudioSystem::Find();
  return s ? s->masterVolume() : 1.0f;
}
}  // namespace

AudioSource::AudioSource() { DisableFrameHooks(); }

AudioSource::~AudioSource() {
  StopVoices();
  // The system's list holds raw pointers, so a source that is still listed must leave it before
  // its memory goes.
  if (active_)
    if (AudioSystem* s = AudioSystem::Find()) s->Deactivate(this);
}

void AudioSource::OnEnable() {
  // This runs on every enable, not just the first: OnDisable stops everything, and enabling again
  // starts the clip from 0.
  if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

VoiceSettings AudioSource::Settings(float volumeScale, bool loop) const {
  VoiceSettings v;
  // The clamp comes before the master volume: volume 0.8 with scale 2 gives 1.6, clamped to 1, and
  // a master of 0.5 then makes 0.5. A large one-shot scale therefore cannot exceed the master
  // volume.
  v.volume = std::clamp(volume_ * volumeScale, 0.0f, 1.0f) * Master();
  v.mute = mute_;
  v.loop = loop;
  v.pitch = pitch_;
  return v;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  // Setting the same clip again leaves playback running. A different clip ends only the main
  // voice, since each one-shot holds its own clip.
  if (clip == clip_) return;
  if (playing_) {
    if (AudioOutput* o = Out(); o && voice_) o->Stop(voice_);
    voice_ = 0;
    playing_ = false;
    time_ = 0;
  }
  clip_ = std::move(clip);
  UpdateActive();
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  PushSettings();
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  PushSettings();
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  PushSettings();
}

void AudioSource::SetPitch(float pitch) {
  // The lower bound keeps the pitch above zero, so Advance moves the clock forward and a clip can
  // reach its end.
  pitch_ = std::clamp(pitch, 0.01f, 3.0f);
  PushSettings();
}

void AudioSource::PushSettings() {
  AudioOutput* o = Out();
  if (!o) return;
  if (voice_) o->Update(voice_, Settings(1.0f, loop_));
  for (const auto& s : oneShots_)
    if (s.voice) o->Update(s.voice, Settings(s.volumeScale, false));
}

void AudioSource::StartMainVoice() {
  AudioOutput* o = Out();
  if (!o || !clip_) return;
  // Starting at time_ lets Play, SetTime and Resync share this method; Play sets time_ to 0 first.
  // A source that is paused gets its new voice paused at once.
  voice_ = o->Start(clip_, Settings(1.0f, loop_), time_);
  if (voice_ && paused_) o->SetPaused(voice_, true);
}

void AudioSource::Play() {
  if (!clip_) return;
  if (!isActiveAndEnabled()) {
    Debug::LogWarning("AudioSource on '" + gameObject()->path() + "': cannot play while disabled");
    return;
  }
  if (AudioOutput* o = Out(); o && voice_) o->Stop(voice_);
  voice_ = 0;
  playing_ = true;
  paused_ = false;
  time_ = 0;
  StartMainVoice();
  UpdateActive();
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
  if (!clip) return;
  if (!isActiveAndEnabled()) {
    Debug::LogWarning("AudioSource on '" + gameObject()->path() + "': cannot play while disabled");
    return;
  }
  // A negative scale becomes 0. The entry is stored even when its voice stays 0, so a one-shot
  // without a device still counts as playing until its length has passed.
  OneShot s{clip, std::max(0.0f, volumeScale), 0.0f, 0};
  if (AudioOutput* o = Out()) {
    s.voice = o->Start(clip, Settings(s.volumeScale, false), 0.0f);
    if (s.voice && paused_) o->SetPaused(s.voice, true);
  }
  oneShots_.push_back(std::move(s));
  UpdateActive();
}

void AudioSource::StopVoices() {
  AudioOutput* o = Out();
  if (o && voice_) o->Stop(voice_);
  voice_ = 0;
  for (auto& s : oneShots_)
    if (o && s.voice) o->Stop(s.voice);
  oneShots_.clear();
}

void AudioSource::Stop() {
  StopVoices();
  playing_ = false;
  paused_ = false;
  time_ = 0;
  UpdateActive();
}

void AudioSource::Pause() {
  // An idle source cannot become paused, so a later UnPause has nothing to undo.
  if (paused_ || (!playing_ && oneShots_.empty())) return;
  paused_ = true;
  if (AudioOutput* o = Out()) {
    if (voice_) o->SetPaused(voice_, true);
    for (auto& s : oneShots_)
      if (s.voice) o->SetPaused(s.voice, true);
  }
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  if (AudioOutput* o = Out()) {
    if (voice_) o->SetPaused(voice_, false);
    for (auto& s : oneShots_)
      if (s.voice) o->SetPaused(s.voice, false);
  }
}

bool AudioSource::isPlaying() const { return !paused_ && (playing_ || !oneShots_.empty()); }

void AudioSource::SetTime(float seconds) {
  float len = clip_ ? clip_->length() : 0.0f;
  time_ = std::clamp(seconds, 0.0f, len);
  if (playing_) {
    // The output interface has no seek, so a playing voice is replaced by one that starts at the
    // new time. Without a clip the range is 0 to 0 and the time becomes 0.
    if (AudioOutput* o = Out(); o && voice_) o->Stop(voice_);
    voice_ = 0;
    StartMainVoice();
  }
}

void AudioSource::Advance(float seconds) {
  if (paused_) return;
  // The clock counts seconds of the clip, not of real time: at pitch 2, a frame of 0.5 s moves it
  // by 1 s.
  float step = seconds * pitch_;
  AudioOutput* o = Out();
  if (playing_) {
    float len = clip_ ? clip_->length() : 0.0f;
    time_ += step;
    if (time_ >= len) {
      // Looping keeps the overshoot: 10.25 s in a clip of 10 s continues at 0.25 s. A clip of
      // length 0 ends even when looping, since fmod by 0 would give NaN.
      if (loop_ && len > 0) {
        time_ = std::fmod(time_, len);
      } else {
        if (o && voice_) o->Stop(voice_);
        voice_ = 0;
        playing_ = false;
        time_ = 0;
      }
    }
  }
  for (auto& s : oneShots_) s.time += step;
  auto done = [&](const OneShot& s) {
    bool over = s.time >= s.clip->length();
    if (over && o && s.voice) o->Stop(s.voice);
    return over;
  };
  oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(), done), oneShots_.end());
  UpdateActive();
}

void AudioSource::Resync() {
  // The old ids belong to the previous output, so they are cleared even when no new output is
  // installed. One-shots resume from their own times.
  voice_ = 0;
  for (auto& s : oneShots_) s.voice = 0;
  AudioOutput* o = Out();
  if (!o) return;
  if (playing_) StartMainVoice();
  for (auto& s : oneShots_) {
    s.voice = o->Start(s.clip, Settings(s.volumeScale, false), s.time);
    if (s.voice && paused_) o->SetPaused(s.voice, true);
  }
}

void AudioSource::UpdateActive() {
  bool want = playing_ || !oneShots_.empty();
  // active_ mirrors the membership in the system's list, so the system is called only when the
  // source starts or stops having something to play.
  if (want == active_) return;
  if (want) {
    AudioSystem::Get().Activate(this);
    active_ = true;
  } else if (AudioSystem* s = AudioSystem::Find()) {
    s->Deactivate(this);
    active_ = false;
  } else {
    active_ = false;
  }
}

MAW_COMPONENT(AudioSource) {
  c.Property("clip", &AudioSource::clip, &AudioSource::SetClip)
      .Property("loop", &AudioSource::loop, &AudioSource::SetLoop)
      .Property("mute", &AudioSource::mute, &AudioSource::SetMute)
      .Property("volume", &AudioSource::volume, &AudioSource::SetVolume)
      .Property("pitch", &AudioSource::pitch, &AudioSource::SetPitch)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      // Read-only: whether it sounds, for tree dumps; a template cannot set it.
      .Property("isPlaying", &AudioSource::isPlaying, [](AudioSource&, bool) {});
}

}  // namespace engine
