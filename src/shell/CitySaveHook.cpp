#include "shell/CitySaveHook.h"

#include <exception>

#include "city/data/GameDataMgr.h"
#include "engine/core/Log.h"

namespace classic {

namespace {
struct Slots {
  CitySaveHook::Switch music, sound;
};

// The classic boot goes on without the City record when the City content cannot give one (its tables are
// missing from a content set without the City mode).
void LoadCityRecord() {
  try {
    City::GameDataMgr::Inst().GetFromLocal();
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("The City save record could not be loaded: ") + e.what());
  }
}

// The City save manager's own switch writes: this file is reached from the classic boot, so they are always
// linked in. Each switch write saves the record at once.
void WriteCityMusic(bool isOpen) {
  City::GameDataMgr::Inst().SetMusicIsOpen(isOpen);
  City::GameDataMgr::Inst().SaveToLocal();
}
void WriteCitySound(bool isOpen) {
  City::GameDataMgr::Inst().SetSoundIsOpen(isOpen);
  City::GameDataMgr::Inst().SaveToLocal();
}

Slots& Hooks() {
  static Slots slots{WriteCityMusic, WriteCitySound};
  return slots;
}
}  // namespace

void CitySaveHook::GetFromLocal() { LoadCityRecord(); }

void CitySaveHook::RegisterSwitches(Switch music, Switch sound) {
  Hooks().music = music ? std::move(music) : Switch(WriteCityMusic);
  Hooks().sound = sound ? std::move(sound) : Switch(WriteCitySound);
}

void CitySaveHook::SetMusicIsOpen(bool isOpen) {
  if (Hooks().music) Hooks().music(isOpen);
}

void CitySaveHook::SetSoundIsOpen(bool isOpen) {
  if (Hooks().sound) Hooks().sound(isOpen);
}

}  // namespace classic
