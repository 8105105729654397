/*
 * Loads, repairs and saves the City's progress record through the settings store, and answers for
 * its unlock flags and the daily sign-in. GetFromLocal() parses the stored text or starts a new
 * record, bounds the two currencies, lengthens the flag lists and writes the result back. The
 * flags are kept as comma-separated text, so reading or changing one parses its whole list.
 */
#include "city_foundation/data/GameDataMgr.h"

#include <exception>

#include "engine/core/Log.h"
#include "foundation/GameConfigDataBase.h"
#include "foundation/SaveData.h"
#include "foundation/SettingMgr.h"
#include "platform/LocalClock.h"

namespace City {

namespace {
// The stored list with the default flags appended for rows it lacks.
std::string Extended(const std::string& stored, const std::string& defaults) {
  std::vector<bool> flags = GameDataMgr::StrToBoolArr(stored);
  std::vector<bool> full = GameDataMgr::StrToBoolArr(defaults);
  // A list that is long enough comes back exactly as stored, entries beyond the table included.
  if (flags.size() >= full.size()) return stored;
  // Stored flags win over defaults: "True,True" with the defaults "True,False,False" takes just
  // index 2 from them and becomes "True,True,False".
  for (size_t i = flags.size(); i < full.size(); ++i) flags.push_back(full[i]);
  return GameDataMgr::BoolArrToStr(flags);
}
}  // namespace

void GameDataMgr::GetFromLocal() {
  classic::SettingMgr& settings = *classic::SettingMgr::Instance();
  if (settings.HasSetting(SaveKey)) {
    SaveData = ReadStored(settings.GetString(SaveKey));
    // Match rewards and sign-in prizes are added to these: a stored value near INT_MAX would overflow.
    classic::ClampSaved(SaveData.coin, 0, classic::kMaxSavedCount, "GameDataMgr", "coin");
    classic::ClampSaved(SaveData.diamond, 0, classic::kMaxSavedCount, "GameDataMgr", "diamond");
  } else {
    // Inside this class the member SaveData hides the type of that name, hence the City:: in
    // front.
    SaveData = City::SaveData();
    SaveData.SetDefult();
  }
  // Comes before the save, so that the stored lists cover every table row too. On a new record it
  // changes nothing, since SetDefult() took the same defaults.
  ExtendFlagLists();
  SaveToLocal();
}

City::SaveData GameDataMgr::ReadStored(const std::string& text) {
  try {
    return City::SaveData::BeJson(text);
  } catch (const std::exception& e) {
    // A damaged record must not stop every start of the game, nor be lost.
    classic::SettingMgr::Instance()->SetString(kUnreadableKey, text);
    engine::Debug::LogWarning("GameDataMgr: the City save record cannot be read (" + std::string(e.what()) +
                              "); it is kept under \"" + kUnreadableKey + "\" and a new record starts");
    City::SaveData fresh;
    fresh.SetDefult();
    return fresh;
  }
}

void GameDataMgr::ExtendFlagLists() {
  SaveData.levelIsUnLockArr = Extended(SaveData.levelIsUnLockArr, City::SaveData::GetDefultLevelIsUnLockArr());
  SaveData.skinLockArr = Extended(SaveData.skinLockArr, City::SaveData::GetDefultSkinIsUnLockArr());
}

bool GameDataMgr::SaveToLocal() {
  classic::SettingMgr& settings = *classic::SettingMgr::Instance();
  settings.SetString(SaveKey, City::SaveData::GetJson(SaveData));
  return settings.Save();
}

std::vector<bool> GameDataMgr::StrToBoolArr(const std::string& text) {
  std::vector<bool> out;
  // Without this exit the loop would take the empty text for one entry and return one flag.
  if (text.empty()) return out;
  size_t start = 0;
  for (;;) {
    size_t comma = text.find(',', start);
    std::string entry = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    bool value = false;
    try {
      value = classic::config_detail::ParseBool(entry);
    } catch (const classic::ConfigError&) {
      engine::Debug::LogWarning("GameDataMgr: flag \"" + entry + "\" is neither True nor False; read as False");
    }
    // An entry that could not be read still takes its place as false, so the flags after it keep
    // their indexes.
    out.push_back(value);
    // Tested after the entry is added, so the last one counts and a trailing comma adds one more:
    // "True," gives two flags.
    if (comma == std::string::npos) return out;
    start = comma + 1;
  }
}

std::string GameDataMgr::BoolArrToStr(const std::vector<bool>& flags) {
  std::string out;
  for (size_t i = 0; i < flags.size(); ++i) {
    // The comma goes before every entry but the first; no flags give an empty text, which
    // StrToBoolArr() reads back as no flags.
    if (i) out += ',';
    out += flags[i] ? "True" : "False";
  }
  return out;
}

bool GameDataMgr::FlagAt(const std::string& list, int index, const char* what) {
  std::vector<bool> flags = StrToBoolArr(list);
  if (index < 0 || index >= static_cast<int>(flags.size())) {
    engine::Debug::LogWarning(std::string("GameDataMgr: no ") + what + " flag " + std::to_string(index));
    return false;
  }
  return flags[static_cast<size_t>(index)];
}

std::string GameDataMgr::WithFlag(const std::string& list, int index, bool value, const char* what) {
  std::vector<bool> flags = StrToBoolArr(list);
  if (index < 0 || index >= static_cast<int>(flags.size())) {
    engine::Debug::LogWarning(std::string("GameDataMgr: no ") + what + " flag " + std::to_string(index) +
                              " to set");
    // The setters assign the result to the field, so a refused index has to hand back the list
    // unchanged.
    return list;
  }
  flags[static_cast<size_t>(index)] = value;
  // Index 1 set to true turns "True,False,False" into "True,True,False". The whole list is written
  // anew, so an unreadable entry is now stored as False.
  return BoolArrToStr(flags);
}

bool GameDataMgr::GetLevIsUnLockByIndex(int index) const { return FlagAt(SaveData.levelIsUnLockArr, index, "level"); }
bool GameDataMgr::GetClassicIsUnLockByIndex(int index) const { return FlagAt(SaveData.skinLockArr, index, "skin"); }

void GameDataMgr::SetLevIsUnLockArrByIndex(int index, bool isUnLock) {
  SaveData.levelIsUnLockArr = WithFlag(SaveData.levelIsUnLockArr, index, isUnLock, "level");
}

void GameDataMgr::SetSkinIsUnLockArrByIndex(int index, bool isUnLock) {
  SaveData.skinLockArr = WithFlag(SaveData.skinLockArr, index, isUnLock, "skin");
}

bool GameDataMgr::GetIsCanSignIn() const {
  std::optional<platform::LocalDateTime> claimed = platform::ParseDateTime(SaveData.preSignInDay);
  if (!claimed) {
    engine::Debug::LogWarning("GameDataMgr: preSignInDay \"" + SaveData.preSignInDay +
                              "\" is not a date; counted as never claimed");
    return true;
  }
  platform::LocalDateTime now = platform::LocalNow();
  // The day decides, not the hours passed: after a claim at 23:50 the next is possible at 00:10,
  // but one at 08:00 rules out 20:00 the same day.
  if (claimed->SameDate(now)) return false;
  return *claimed < now;
}

std::string GameDataMgr::NowText() { return platform::FormatDateTime(platform::LocalNow()); }

}  // namespace City
