#include "foundation/GameLocalMgr.h"

#include <exception>

#include "engine/core/Log.h"
#include "foundation/SettingMgr.h"

namespace classic {

void GameLocalMgr::GetFromLocal() {
  SettingMgr& settings = *SettingMgr::Instance();
  if (settings.HasSetting(_SaveKey)) {
    _SaveData = ReadStored(settings.GetString(_SaveKey));
    // Values no play reaches are played as playable ones; the stored text keeps them until the game next saves.
    if (_SaveData.Correct()) return;
  } else {
    _SaveData = SaveData();
    _SaveData.SetDefult();
  }
  SaveToLocal();
}

SaveData GameLocalMgr::ReadStored(const std::string& text) {
  try {
    return SaveData::BeJson(text);
  } catch (const std::exception& e) {
    // A damaged record must not stop the boot, nor be lost: keep it aside and start as a new player.
    std::string backup = _SaveKey + "_unreadable " + NowText();
    SettingMgr::Instance()->SetString(backup, text);
    engine::Debug::LogError("GameLocalMgr: the saved record cannot be read (" + std::string(e.what()) +
                            "); it is kept under \"" + backup + "\" and a new record starts");
    SaveData fresh;
    fresh.SetDefult();
    return fresh;
  }
}

bool GameLocalMgr::SaveToLocal() {
  SettingMgr& settings = *SettingMgr::Instance();
  settings.SetString(_SaveKey, SaveData::GetJson(_SaveData));
  return settings.Save();
}

bool GameLocalMgr::GetIsCanCityTip() const {
  std::optional<LocalDateTime> day;
  if (_SaveData.preFinishTipDay) day = ParseDateTime(*_SaveData.preFinishTipDay);
  if (!day) {
    engine::Debug::LogWarning("GameLocalMgr: preFinishTipDay \"" + _SaveData.preFinishTipDay.value_or("null") +
                              "\" is not a date; the City invitation may show");
    return true;
  }
  LocalDateTime now = Now();
  if (day->SameDate(now)) return false;
  return *day < now;
}

}  // namespace classic
