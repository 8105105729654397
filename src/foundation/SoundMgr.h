#pragma once
#include <array>
#include <string>

#include "engine/core/Ref.h"
#include "foundation/Singletons.h"

namespace engine {
class AudioSource;
}

namespace classic {

// The classic music voice and a ring of eight effect voices on its own object. Clips come by resource path;
// the saved music and sound switches mute the voices at creation and through the two setters.
class SoundMgr : public SingletonMono<SoundMgr> {
 public:
  static constexpr int MAX_SOUNDS = 8;

  engine::Ref<engine::AudioSource> music;
  std::array<engine::Ref<engine::AudioSource>, MAX_SOUNDS> sounds;
  int now_soundid = 0;

  SoundMgr() { DisableFrameHooks(); }

  void play_music(const std::string& url, bool loop);
  // Plays on the next effect voice of the ring and returns its number (the ninth in a row reuses voice 0).
  int play_sound(const std::string& url, bool loop);
  // As play_sound, started as a one-shot on the voice.
  int play_one_shot(const std::string& url, bool loop);
  void stop_sound(int soundid);
  void change_soundvolume(int soundid, float value);
  void stop_music();
  // Every effect voice; the music goes on.
  void stop_all_sounds();
  // The argument is the on switch: false mutes.
  void set_music_mute(bool mute);
  void set_sound_mute(bool mute);

 protected:
  void Awake() override;

 private:
  int PlayOnNextVoice(const std::string& url, bool loop, bool oneShot);
};

}  // namespace classic
