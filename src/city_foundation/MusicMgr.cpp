/*
 * Plays City audio through one music source and two groups of effect sources, all taking their
 * clips from the resource manager. One-shot sources go into soundList, and a per-frame listener
 * destroys them once they stop. Dedicated sources sit in soleSoundDic, which that listener never
 * touches. References are tested before use, since a source can be gone while its entry remains.
 */
#include "city_foundation/MusicMgr.h"

#include "city_foundation/MonoMgr.h"
#include "city_foundation/PathData.h"
#include "city_foundation/ResourceMgr.h"
#include "city_foundation/data/GameDataMgr.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/EventTrace.h"
#include "engine/core/GameObject.h"
#include "engine/resources/AudioClip.h"

namespace City {

namespace {
void Trace(const char* what, nlohmann::json payload) {
  if (engine::EventTrace::active()) engine::EventTrace::Emit("city-sound", what, payload);
}

void StopAndDestroy(engine::AudioSource* s) {
  if (!s) return;
  s->Stop();
  engine::Object::Destroy(s);
}

engine::GameObject* KeptObject(const char* name) {
  engine::GameObject* go = engine::GameObject::Create(name);
  engine::Object::DontDestroyOnLoad(go);
  return go;
}
}  // namespace

// The update listener is what ends the life of one-shot sources; without it each played effect
// would leave a source on the sound object.
MusicMgr::MusicMgr() { MonoMgr::Inst().AddUpdateListener(Action<>(this, &MusicMgr::ReclaimStopped)); }

std::shared_ptr<engine::AudioClip> MusicMgr::Clip(const std::string& folder, const std::string& name) {
  return ResourceMgr::Inst().Request<engine::AudioClip>("audio", name, AssetPathData::AudioPath, folder + name);
}

void MusicMgr::PlayBKMusic(const std::string& name) {
  Trace("PlayBKMusic", {{"clip", name}});
  if (!bkMusic) {
    auto* source = KeptObject("BKMusic")->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    bkMusic = source;
  }
  bkMusic->SetClip(Clip("Music/", name));
  bkMusic->SetLoop(true);
  bkMusic->SetVolume(bkValue);
  bkMusic->Play();
}

void MusicMgr::SetBKMusic(bool isOpen, const std::string& bgmName) {
  Trace("SetBKMusic", {{"isOpen", isOpen}, {"clip", bgmName}});
  if (isOpen) {
    // The name counts only while there is no source; later calls resume the clip already set.
    if (!bkMusic) {
      PlayBKMusic(bgmName);
    } else {
      bkMusic->Play();
      bkMusic->SetMute(false);
    }
  } else if (bkMusic) {
    bkMusic->SetMute(true);
  }
}

void MusicMgr::ChangeBKValue(float v) {
  bkValue = v;
  if (bkMusic) bkMusic->SetVolume(v);
}

void MusicMgr::PauseBKMusic() {
  if (bkMusic) bkMusic->Pause();
}

void MusicMgr::StopBKMusic() {
  if (bkMusic) bkMusic->Stop();
}

engine::GameObject* MusicMgr::SoundObject() {
  if (!soundObj) soundObj = KeptObject("Sound");
  return soundObj.get();
}

void MusicMgr::PlaySound(const std::string& name, bool isLoop,
                         const std::function<void(engine::AudioSource*)>& callBack) {
  bool on = GameDataMgr::Inst().SaveData.soundIsOpen;
  // Traced before the switch is tested, so a suppressed sound still appears, with "played" false.
  Trace("PlaySound", {{"clip", name}, {"loop", isLoop}, {"played", on}});
  if (!on) return;
  auto* source = SoundObject()->AddComponent<engine::AudioSource>();
  source->playOnAwake = false;
  source->SetClip(Clip("Sound/", name));
  source->SetLoop(isLoop);
  source->SetVolume(soundValue);
  source->Play();
  soundList.push_back(source);
  // The pointer handed out is good only until the source stops, as the next reclaim destroys it. A
  // looping source therefore lasts until StopSound or StopAllMusic.
  if (callBack) callBack(source);
}

engine::AudioSource* MusicMgr::GetSoleAudioSource(const std::string& name) {
  auto it = soleSoundDic.find(name);
  // An entry whose source is gone counts as missing and is overwritten below.
  if (it != soleSoundDic.end() && it->second) return it->second.get();
  auto* source = SoundObject()->AddComponent<engine::AudioSource>();
  source->playOnAwake = false;
  source->SetClip(Clip("Sound/", name));
  source->SetVolume(soundValue);
  soleSoundDic[name] = source;
  return source;
}

void MusicMgr::ChangeSoundValue(float value) {
  soundValue = value;
  for (auto& s : soundList)
    if (s) s->SetVolume(value);
}

void MusicMgr::StopSound(engine::AudioSource* source) {
  for (auto it = soundList.begin(); it != soundList.end(); ++it) {
    // A dead reference also yields null, so a null argument must not match one.
    if (it->get() != source || !source) continue;
    soundList.erase(it);
    StopAndDestroy(source);
    return;
  }
}

void MusicMgr::StopAllMusic() {
  Trace("StopAllMusic", nullptr);
  // Effect sources are destroyed, so pointers from GetSoleAudioSource must be requested again; the
  // music source is only stopped and can be played later.
  for (auto& s : soundList) StopAndDestroy(s.get());
  soundList.clear();
  for (auto& [name, s] : soleSoundDic) StopAndDestroy(s.get());
  soleSoundDic.clear();
  if (bkMusic) bkMusic->Stop();
}

void MusicMgr::ReclaimStopped() {
  // Runs backwards so that an erase shifts only entries already visited: with three sources,
  // removing index 1 moves the last one down, and index 0 is next.
  for (size_t i = soundList.size(); i-- > 0;) {
    engine::AudioSource* s = soundList[i].get();
    if (s && s->isPlaying()) continue;
    StopAndDestroy(s);
    soundList.erase(soundList.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

}  // namespace City
