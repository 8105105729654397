// Dates from outside: --date and the dates inside both save records (the classic City invitation's day, the
// City sign-in day), in any text. A date or none; a date read back from its own text is the same date; the
// records' day tests answer either way.
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "city_foundation/data/GameDataMgr.h"
#include "foundation/GameLocalMgr.h"
#include "platform/LocalClock.h"

MAW_FUZZ_TARGET(date) {
  maw::fuzz::QuietEngine();
  std::string text = maw::fuzz::Text(data, size);
  if (auto t = platform::ParseDateTime(text)) {
    auto again = platform::ParseDateTime(platform::FormatDateTime(*t));
    maw::fuzz::Check(again && *again == *t, "a date does not read back its own text");
  }
  classic::GameLocalMgr& classicSave = classic::GameLocalMgr::Instance();
  classicSave.SetClock([] { return platform::LocalDateTime{2026, 12, 1, 10, 0, 0}; });
  classicSave.SetPreFinishTipDay(text);
  classicSave.GetIsCanCityTip();
  City::GameDataMgr& citySave = City::GameDataMgr::Inst();
  citySave.SaveData.preSignInDay = text;
  citySave.GetIsCanSignIn();
}
