#pragma once
#include <string>
#include <vector>

#include "city_foundation/Singletons.h"
#include "city_foundation/data/SaveData.h"

namespace City {

// Owns the City save record: loads it (classic boot, City boot, mode chooser), offers a property per field,
// and writes the whole record as JSON under "SaveKey" in the settings store when a caller asks. Setters change
// memory only; the record is replaced on every load, so nobody keeps a reference to it across one.
class GameDataMgr : public BaseManager<GameDataMgr> {
 public:
  City::SaveData SaveData;
  std::string SaveKey = "SaveKey";
  // Where a stored text that cannot be read is kept (it is never thrown away).
  static constexpr const char* kUnreadableKey = "SaveKey.unreadable";

  // The stored record (defaults when there is none, or when its text cannot be read: that text is moved to
  // "SaveKey.unreadable" with a warning), its flag lists extended to the tables' length, then saved at once.
  void GetFromLocal();
  // Writes the record and makes it durable; false when the store could not write it to disk.
  bool SaveToLocal();

  // Flags by table position; an index outside the list reads false and is not written (with a warning).
  bool GetLevIsUnLockByIndex(int index) const;
  bool GetClassicIsUnLockByIndex(int index) const;
  void SetLevIsUnLockArrByIndex(int index, bool isUnLock);
  void SetSkinIsUnLockArrByIndex(int index, bool isUnLock);
  // "True,False,True" <-> flags; entries are read ignoring case, an empty text is an empty list and any other
  // entry reads false (with a warning).
  static std::vector<bool> StrToBoolArr(const std::string& text);
  static std::string BoolArrToStr(const std::vector<bool>& flags);

  // False on the calendar day of the last claim and when that claim lies in the future (the clock was set
  // back); true otherwise, also when preSignInDay is no date (with a warning).
  bool GetIsCanSignIn() const;
  // The local date and time in the form preSignInDay is written ("yyyy/MM/dd HH:mm:ss").
  static std::string NowText();

  std::string SerializeObjectSaveData() const { return City::SaveData::GetJson(SaveData); }
  void DeserializeFormJson(const std::string& text, const std::string& /*type*/) {
    SaveData = City::SaveData::BeJson(text);
  }

  int Coin() const { return SaveData.coin; }
  void SetCoin(int v) { SaveData.coin = v; }
  int Diamond() const { return SaveData.diamond; }
  void SetDiamond(int v) { SaveData.diamond = v; }
  int SizeLevel() const { return SaveData.SizeLevel; }
  void SetSizeLevel(int v) { SaveData.SizeLevel = v; }
  int PowerLevel() const { return SaveData.PowerLevel; }
  void SetPowerLevel(int v) { SaveData.PowerLevel = v; }
  float GameOverScore() const { return SaveData.GameOverScore; }
  void SetGameOverScore(float v) { SaveData.GameOverScore = v; }
  int BigBoxValue() const { return SaveData.BigBoxValue; }
  void SetBigBoxValue(int v) { SaveData.BigBoxValue = v; }
  int SkinIndex() const { return SaveData.skinIndex; }
  void SetSkinIndex(int v) { SaveData.skinIndex = v; }
  const std::string& SkinIsUnLocksArr() const { return SaveData.skinLockArr; }
  void SetSkinIsUnLocksArr(std::string v) { SaveData.skinLockArr = std::move(v); }
  int LevelIndex() const { return SaveData.levelIndex; }
  void SetLevelIndex(int v) { SaveData.levelIndex = v; }
  const std::string& LevelIsUnLockArr() const { return SaveData.levelIsUnLockArr; }
  void SetLevelIsUnLockArr(std::string v) { SaveData.levelIsUnLockArr = std::move(v); }
  int SignInIndex() const { return SaveData.signInIndex; }
  void SetSignInIndex(int v) { SaveData.signInIndex = v; }
  bool MusicIsOpen() const { return SaveData.musicIsOpen; }
  void SetMusicIsOpen(bool v) { SaveData.musicIsOpen = v; }
  bool SoundIsOpen() const { return SaveData.soundIsOpen; }
  void SetSoundIsOpen(bool v) { SaveData.soundIsOpen = v; }
  bool ShakeIsOpen() const { return SaveData.shakeIsOpen; }
  void SetShakeIsOpen(bool v) { SaveData.shakeIsOpen = v; }
  const std::string& PreSignInDay() const { return SaveData.preSignInDay; }
  void SetPreSignInDay(std::string v) { SaveData.preSignInDay = std::move(v); }

 private:
  friend class BaseManager<GameDataMgr>;
  GameDataMgr() = default;

  City::SaveData ReadStored(const std::string& text);
  // Lists shorter than their table get the table's default flags for the missing rows.
  void ExtendFlagLists();
  static bool FlagAt(const std::string& list, int index, const char* what);
  static std::string WithFlag(const std::string& list, int index, bool value, const char* what);
};

}  // namespace City
