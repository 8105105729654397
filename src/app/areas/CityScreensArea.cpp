// The City screens' part of a maw run: the "cityScreens" section of --dump-tree, with the stored City record
// (the "SaveKey" row every purchase, claim and reward writes), the sign-in state at the run's local time, and
// the level and skin the open lists show as selected.
#include <nlohmann/json.hpp>

#include "app/SessionHooks.h"
#include "city_foundation/data/GameDataMgr.h"
#include "city_ui/ClassicHoleItem.h"
#include "city_ui/LevelItem.h"
#include "city_ui/SignInUI.h"
#include "platform/LocalClock.h"
#include "platform/PlayerPrefs.h"

namespace app {

namespace {

nlohmann::json Section() {
  if (!City::GameDataMgr::HasInst()) return nullptr;
  nlohmann::json out;
  City::GameDataMgr& data = City::GameDataMgr::Inst();
  std::string stored = platform::PlayerPrefs::GetString(data.SaveKey);
  out["SaveKey"] = stored.empty() ? nlohmann::json(nullptr) : nlohmann::json::parse(stored, nullptr, false);
  // The device's clock would make two dumps of one run differ; the run's clock set by --date is shown.
  if (platform::LocalClockIsSet()) out["localNow"] = platform::FormatDateTime(platform::LocalNow());
  out["GetIsCanSignIn"] = data.GetIsCanSignIn();
  out["signInDue"] = City::SignInUI::CanClaimToday();
  out["curLevItem"] = City::LevelItem::curLevItem ? City::LevelItem::curLevItem->index : -1;
  out["curItem"] = City::ClassicHoleItem::curItem ? City::ClassicHoleItem::curItem->index : -1;
  return out;
}

const bool kRegistered = [] {
  DumpSections::Register("cityScreens", Section);
  return true;
}();

}  // namespace

}  // namespace app
