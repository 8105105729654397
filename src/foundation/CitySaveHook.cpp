/*
 * Keeps the City record's functions in one process-wide set of slots and forwards the classic
 * side's calls to them. A switch call on an empty slot does nothing, while a load on an empty slot
 * logs a warning.
 */
#include "foundation/CitySaveHook.h"

#include "engine/core/Log.h"

namespace classic {

namespace {
struct Slots {
  CitySaveHook::Load load;
  CitySaveHook::Switch music, sound;        // what the switches write now
  CitySaveHook::Switch ownMusic, ownSound;  // the City record's own writes
};

Slots& Hooks() {
  static Slots slots;
  return slots;
}
}  // namespace

void CitySaveHook::SetCityRecord(Load load, Switch music, Switch sound) {
  Slots& s = Hooks();
  s.load = std::move(load);
  // Copied before the moves below empty the parameters; RegisterSwitches falls back to these
  // copies.
  s.ownMusic = music;
  s.ownSound = sound;
  s.music = std::move(music);
  s.sound = std::move(sound);
}

void CitySaveHook::GetFromLocal() {
  if (Hooks().load) {
    Hooks().load();
  } else {
    engine::Debug::LogWarning("No City save record: the City mode is not linked in");
  }
}

void CitySaveHook::RegisterSwitches(Switch music, Switch sound) {
  Slots& s = Hooks();
  // Each switch falls back separately, so passing only music puts the record's own sound write
  // back.
  s.music = music ? std::move(music) : s.ownMusic;
  s.sound = sound ? std::move(sound) : s.ownSound;
}

void CitySaveHook::SetMusicIsOpen(bool isOpen) {
  if (Hooks().music) Hooks().music(isOpen);
}

void CitySaveHook::SetSoundIsOpen(bool isOpen) {
  if (Hooks().sound) Hooks().sound(isOpen);
}

}  // namespace classic
