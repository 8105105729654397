#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "city_foundation/Singletons.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
}  // namespace engine

namespace City {

// City music and sound effects. The music plays on the object "BKMusic", the effects on sources of the object
// "Sound" (both kept across scene loads). Clips come from the page "audio" by name. One-shot sources that have
// stopped are reclaimed every frame; dedicated sources (one per name) stay and ignore the sound switch, which
// their users check. Every request is written on the "city-sound" trace.
class MusicMgr : public BaseManager<MusicMgr> {
 public:
  engine::Ref<engine::AudioSource> bkMusic;
  float bkValue = 0.7f;
  engine::Ref<engine::GameObject> soundObj;
  std::vector<engine::Ref<engine::AudioSource>> soundList;
  float soundValue = 1.0f;
  std::map<std::string, engine::Ref<engine::AudioSource>> soleSoundDic;

  void PlayBKMusic(const std::string& name);
  // On: starts the music (first time) or plays and unmutes it. Off: mutes it; it keeps playing silently.
  void SetBKMusic(bool isOpen, const std::string& bgmName);
  void ChangeBKValue(float v);
  void PauseBKMusic();
  void StopBKMusic();

  // Nothing (and no callback) while the saved sound switch is off.
  void PlaySound(const std::string& name, bool isLoop = false,
                 const std::function<void(engine::AudioSource*)>& callBack = {});
  // The dedicated source of the name, made (not playing) on first request.
  engine::AudioSource* GetSoleAudioSource(const std::string& name);
  // The new volume for the live one-shot sources and later ones; dedicated sources keep theirs.
  void ChangeSoundValue(float value);
  void StopSound(engine::AudioSource* source);
  void StopAllMusic();

 private:
  friend class BaseManager<MusicMgr>;
  MusicMgr();
  void ReclaimStopped();
  engine::GameObject* SoundObject();
  static std::shared_ptr<engine::AudioClip> Clip(const std::string& folder, const std::string& name);
};

}  // namespace City
