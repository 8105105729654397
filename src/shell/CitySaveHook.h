#pragma once
#include <functional>

namespace classic {

// Where the classic side meets the City save record: the classic boot loads it, and the classic settings screen
// writes its music and sound switches. They go to the City save manager (GetFromLocal; the two switch writes,
// each saving the record); RegisterSwitches replaces the switch writes (tests).
class CitySaveHook {
 public:
  using Switch = std::function<void(bool isOpen)>;
  static void GetFromLocal();

  // Empty functions put the City record's own writes back.
  static void RegisterSwitches(Switch music, Switch sound);
  static void SetMusicIsOpen(bool isOpen);
  static void SetSoundIsOpen(bool isOpen);
};

}  // namespace classic
