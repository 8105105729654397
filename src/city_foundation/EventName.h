#pragma once

namespace City {

// The City event names (each value is its own name). Payloads: "CheckDir" a 2D vector (the joystick
// direction), "UpdateKill" the player hole controller; every other name has none.
struct EventName {
  static constexpr const char* CheckDir = "CheckDir";
  static constexpr const char* StartLevel = "StartLevel";
  static constexpr const char* GameOver = "GameOver";
  static constexpr const char* Revive = "Revive";
  static constexpr const char* RestartGame = "RestartGame";
  static constexpr const char* UpdateUIInfo = "UpdateUIInfo";
  static constexpr const char* UpdateSignInItemUI = "UpdateSignInItemUI";
  static constexpr const char* UpdateSkin = "UpdateSkin";
  static constexpr const char* UpdateLevel = "UpdateLevel";
  static constexpr const char* UpdateKill = "UpdateKill";
  static constexpr const char* ClearLevel = "ClearLevel";
};

}  // namespace City
