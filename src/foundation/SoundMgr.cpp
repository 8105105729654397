/*
 * Plays music on one voice of its own and effects on a ring of eight, all added to this object in
 * Awake(). A play call traces the request, fetches the clip through ResMgr, sets it on a voice and
 * starts it. now_soundid holds the next effect voice, and the number a play returns is what
 * stop_sound() and change_soundvolume() take. Saved switches set the first mute state.
 */
#include "foundation/SoundMgr.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/EventTrace.h"
#include "engine/resources/AudioClip.h"
#include "engine/scene/ComponentRegistry.h"
#include "foundation/GameLocalMgr.h"
#include "foundation/ResMgr.h"

namespace classic {

namespace {
engine::AudioSource* AddVoice(engine::GameObject* go, bool muted) {
  auto* voice = go->AddComponent<engine::AudioSource>();
  // Set before any clip is assigned, so the voice sounds only when a play call starts it.
  voice->playOnAwake = false;
  voice->SetMute(muted);
  return voice;
}

std::shared_ptr<engine::AudioClip> Clip(const std::string& url) {
  return ResMgr::Instance()->GetAssetCache<engine::AudioClip>(url);
}

// Every play goes on the "audio" trace, muted voices too, so a run's sound can be checked headless. The music
// voice is -1.
void TracePlay(const char* kind, const std::string& url, int voice) {
  if (engine::EventTrace::active()) engine::EventTrace::Emit("audio", kind, {{"url", url}, {"voice", voice}});
}
}  // namespace

void SoundMgr::Awake() {
  SingletonMono<SoundMgr>::Awake();
  // A duplicate leaves before any voice is added; its music and sounds references stay empty.
  if (isDuplicate()) return;
  const GameLocalMgr& save = GameLocalMgr::Instance();
  music = AddVoice(gameObject(), !save.isMusic());
  for (auto& voice : sounds) voice = AddVoice(gameObject(), !save.isSound());
}

void SoundMgr::play_music(const std::string& url, bool loop) {
  TracePlay("play_music", url, -1);
  music->SetClip(Clip(url));
  music->SetLoop(loop);
  music->Play();
}

// Takes the next voice without asking whether it is still busy, so a long or looping effect loses
// its voice after eight more plays. An old number then refers to the newer sound.
int SoundMgr::PlayOnNextVoice(const std::string& url, bool loop, bool oneShot) {
  int id = now_soundid;
  TracePlay(oneShot ? "play_one_shot" : "play_sound", url, id);
  engine::AudioSource& voice = *sounds[id];
  auto clip = Clip(url);
  voice.SetClip(clip);
  voice.SetLoop(loop);
  if (oneShot) {
    voice.PlayOneShot(clip);
  } else {
    voice.Play();
  }
  // Steps the ring: after voice 3 comes 4, after voice 7 comes 0, so now_soundid stays a valid
  // index.
  now_soundid = id + 1 >= MAX_SOUNDS ? 0 : id + 1;
  return id;
}

int SoundMgr::play_sound(const std::string& url, bool loop) { return PlayOnNextVoice(url, loop, false); }
int SoundMgr::play_one_shot(const std::string& url, bool loop) { return PlayOnNextVoice(url, loop, true); }

// Numbers outside 0 to 7 are ignored, so a caller may pass -1 for "no sound". Clearing the clip
// also drops the voice's hold on it.
void SoundMgr::stop_sound(int soundid) {
  if (soundid < 0 || soundid >= MAX_SOUNDS) return;
  sounds[soundid]->Stop();
  sounds[soundid]->SetClip(nullptr);
}

void SoundMgr::change_soundvolume(int soundid, float value) {
  if (soundid < 0 || soundid >= MAX_SOUNDS) return;
  sounds[soundid]->SetVolume(value);
}

void SoundMgr::stop_music() {
  music->Stop();
  music->SetClip(nullptr);
}

// Leaves now_soundid alone, so the next effect continues round the ring.
void SoundMgr::stop_all_sounds() {
  for (int i = 0; i < MAX_SOUNDS; ++i) stop_sound(i);
}

// Changes the live voice only. The saved switch that Awake() reads is not written here.
void SoundMgr::set_music_mute(bool mute) { music->SetMute(!mute); }

void SoundMgr::set_sound_mute(bool mute) {
  for (auto& voice : sounds) voice->SetMute(!mute);
}

MAW_COMPONENT(SoundMgr) { c.Field("now_soundid", &SoundMgr::now_soundid); }

}  // namespace classic
