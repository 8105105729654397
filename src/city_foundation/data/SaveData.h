#pragma once
#include <string>

namespace City {

// What the City mode keeps across restarts, stored as one JSON object (keys in declaration order, named as the
// fields). A new record holds the zero value of every field, which is what a key missing from a stored text
// reads as; SetDefult() gives a new player's values.
struct SaveData {
  int coin = 0;
  int diamond = 0;
  int SizeLevel = 0;
  int PowerLevel = 0;
  float GameOverScore = 0.0f;
  int BigBoxValue = 0;
  int levelIndex = 0;
  int skinIndex = 0;
  int signInIndex = 0;
  std::string levelIsUnLockArr;
  std::string skinLockArr;  // true means unlocked
  bool musicIsOpen = false;
  bool soundIsOpen = false;
  bool shakeIsOpen = false;
  std::string preSignInDay;

  static constexpr const char* kDefaultSignInDay = "2022/03/29 15:57:12";

  // New player: no coins, level and skin 0, no sign-in, all switches on, flag lists from the tables.
  void SetDefult();
  // The tables' isUnLock columns as flag lists, the first entry forced true.
  static std::string GetDefultSkinIsUnLockArr();
  static std::string GetDefultLevelIsUnLockArr();

  bool operator==(const SaveData&) const = default;

  // {"coin":0,...}: integers, the float in the classic record's number form ("0", "12.5"), booleans, texts.
  static std::string GetJson(const SaveData& record);
  // Unknown keys are skipped; missing keys and nulls leave the zero value, values of another type too (with a
  // warning). Throws nlohmann::json::parse_error for text that is not JSON, std::invalid_argument for JSON
  // that is not an object.
  static SaveData BeJson(const std::string& text);
};

}  // namespace City
