#include "shell/CitySaveHook.h"

namespace classic {

namespace {
CitySaveHook::Loader& Slot() {
  static CitySaveHook::Loader loader;
  return loader;
}
}  // namespace

void CitySaveHook::Register(Loader loader) { Slot() = std::move(loader); }
bool CitySaveHook::IsRegistered() { return static_cast<bool>(Slot()); }

void CitySaveHook::GetFromLocal() {
  if (Slot()) Slot()();
}

}  // namespace classic
