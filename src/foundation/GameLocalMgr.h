#pragma once
#include <functional>
#include <optional>
#include <string>

#include "foundation/LocalDateTime.h"
#include "foundation/SaveData.h"
#include "foundation/Singletons.h"

namespace classic {

// Owns the classic save record: loads it at boot, offers one property per field, and writes the whole record
// (one JSON text under "_SaveKey" in SettingMgr) when a caller asks. Setters change memory only.
class GameLocalMgr : public BaseManager<GameLocalMgr> {
 public:
  using Clock = std::function<LocalDateTime()>;

  // Reads the stored record (a fresh default one when there is none, or when the stored text cannot be read:
  // that text is kept under "_SaveKey_unreadable <NowText()>"), then writes it back at once. A record holding
  // values no play reaches (SaveData::Correct) is played with playable ones, with a warning, and is not written
  // back: the stored text stays as it was until the game's next save.
  void GetFromLocal();
  // Writes the record and makes it durable; false when the store could not write it to disk.
  bool SaveToLocal();
  // False on the day preFinishTipDay names; else whether that moment has passed. A missing or unreadable date
  // counts as long past.
  bool GetIsCanCityTip() const;

  // The device's local clock unless a test sets another (none restores it).
  void SetClock(Clock clock) { clock_ = std::move(clock); }
  LocalDateTime Now() const { return clock_ ? clock_() : LocalNow(); }
  // Now as the record keeps dates ("yyyy/MM/dd HH:mm:ss").
  std::string NowText() const { return FormatDateTime(Now()); }

  const SaveData& saveData() const { return _SaveData; }
  const std::string& saveKey() const { return _SaveKey; }

  int DateVersions() const { return _SaveData.DateVersions; }
  void SetDateVersions(int v) { _SaveData.DateVersions = v; }
  bool IsNewPlayer() const { return _SaveData.IsNewPlayer; }
  void SetIsNewPlayer(bool v) { _SaveData.IsNewPlayer = v; }
  int Coin() const { return _SaveData.Coin; }
  void SetCoin(int v) { _SaveData.Coin = v; }
  int Diamond() const { return _SaveData.Diamond; }
  void SetDiamond(int v) { _SaveData.Diamond = v; }
  int TimerLevel() const { return _SaveData.TimerLevel; }
  void SetTimerLevel(int v) { _SaveData.TimerLevel = v; }
  int SizeLevel() const { return _SaveData.SizeLevel; }
  void SetSizeLevel(int v) { _SaveData.SizeLevel = v; }
  int PowerLevel() const { return _SaveData.PowerLevel; }
  void SetPowerLevel(int v) { _SaveData.PowerLevel = v; }
  float GameOverScore() const { return _SaveData.GameOverScore; }
  void SetGameOverScore(float v) { _SaveData.GameOverScore = v; }
  int BigBoxValue() const { return _SaveData.BigBoxValue; }
  void SetBigBoxValue(int v) { _SaveData.BigBoxValue = v; }
  int OutLevel() const { return _SaveData.OutLevel; }
  void SetOutLevel(int v) { _SaveData.OutLevel = v; }
  int CurLevel() const { return _SaveData.CurLevel; }
  void SetCurLevel(int v) { _SaveData.CurLevel = v; }
  int holeIndex() const { return _SaveData.holeIndex; }
  void SetHoleIndex(int v) { _SaveData.holeIndex = v; }
  const std::optional<std::string>& holeLockArr() const { return _SaveData.holeLockArr; }
  void SetHoleLockArr(std::optional<std::string> v) { _SaveData.holeLockArr = std::move(v); }
  bool isMusic() const { return _SaveData.isMusic; }
  void SetIsMusic(bool v) { _SaveData.isMusic = v; }
  bool isSound() const { return _SaveData.isSound; }
  void SetIsSound(bool v) { _SaveData.isSound = v; }
  bool isShake() const { return _SaveData.isShake; }
  void SetIsShake(bool v) { _SaveData.isShake = v; }
  const std::optional<std::string>& TurntableDay() const { return _SaveData.TurntableDay; }
  void SetTurntableDay(std::optional<std::string> v) { _SaveData.TurntableDay = std::move(v); }
  int NoVideoNum() const { return _SaveData.NoVideoNum; }
  void SetNoVideoNum(int v) { _SaveData.NoVideoNum = v; }
  int OutTurntableNum() const { return _SaveData.OutTurntableNum; }
  void SetOutTurntableNum(int v) { _SaveData.OutTurntableNum = v; }
  int CurBoss() const { return _SaveData.CurBoss; }
  void SetCurBoss(int v) { _SaveData.CurBoss = v; }
  int CurLevelModel() const { return _SaveData.CurLevelModel; }
  void SetCurLevelModel(int v) { _SaveData.CurLevelModel = v; }
  int PreLevelModel() const { return _SaveData.PreLevelModel; }
  void SetPreLevelModel(int v) { _SaveData.PreLevelModel = v; }
  int CityTipIndex() const { return _SaveData.cityTipIndex; }
  void SetCityTipIndex(int v) { _SaveData.cityTipIndex = v; }
  int GameOverCount() const { return _SaveData.gameOverCount; }
  void SetGameOverCount(int v) { _SaveData.gameOverCount = v; }
  const std::optional<std::string>& PreFinishTipDay() const { return _SaveData.preFinishTipDay; }
  void SetPreFinishTipDay(std::optional<std::string> v) { _SaveData.preFinishTipDay = std::move(v); }
  bool IsClickTip() const { return _SaveData.isClickTip; }
  void SetIsClickTip(bool v) { _SaveData.isClickTip = v; }

 private:
  friend class BaseManager<GameLocalMgr>;
  GameLocalMgr() = default;

  // The record read from the stored text; a default one when the text cannot be read (kept aside, logged).
  SaveData ReadStored(const std::string& text);

  SaveData _SaveData;
  std::string _SaveKey = "_SaveKey";
  Clock clock_;
};

}  // namespace classic
