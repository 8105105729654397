#include "shell/CitySaveHook.h"

namespace classic {

namespace {
struct Slots {
  CitySaveHook::Loader loader;
  CitySaveHook::Switch music, sound;
};
Slots& Hooks() {
  static Slots slots;
  return slots;
}
}  // namespace

void CitySaveHook::Register(Loader loader) { Hooks().loader = std::move(loader); }
bool CitySaveHook::IsRegistered() { return static_cast<bool>(Hooks().loader); }

void CitySaveHook::GetFromLocal() {
  if (Hooks().loader) Hooks().loader();
}

void CitySaveHook::RegisterSwitches(Switch music, Switch sound) {
  Hooks().music = std::move(music);
  Hooks().sound = std::move(sound);
}

void CitySaveHook::SetMusicIsOpen(bool isOpen) {
  if (Hooks().music) Hooks().music(isOpen);
}

void CitySaveHook::SetSoundIsOpen(bool isOpen) {
  if (Hooks().sound) Hooks().sound(isOpen);
}

}  // namespace classic
