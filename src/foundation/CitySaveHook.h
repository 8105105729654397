#pragma once
#include <functional>

namespace classic {

// Where the classic side meets the City save record: the classic boot loads it, and the classic settings screen
// writes its music and sound switches. The City lies above the classic side, so it hands its record's functions
// down when the program starts (SetCityRecord); without them the classic game runs alone. RegisterSwitches
// replaces the switch writes (tests).
class CitySaveHook {
 public:
  using Load = std::function<void()>;
  using Switch = std::function<void(bool isOpen)>;

  static void SetCityRecord(Load load, Switch music, Switch sound);
  static void GetFromLocal();

  // Empty functions put the City record's own writes back.
  static void RegisterSwitches(Switch music, Switch sound);
  static void SetMusicIsOpen(bool isOpen);
  static void SetSoundIsOpen(bool isOpen);
};

}  // namespace classic
