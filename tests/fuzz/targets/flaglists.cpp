// The lock-flag lists of both save records ("True,False,..."), any text: the City's conversions and lookups
// by position, and the classic skin locks, answer for every position and write back what they read.
#include "FuzzTarget.h"
#include "city_foundation/data/GameDataMgr.h"
#include "classic_ui/HoleSkins.h"

MAW_FUZZ_TARGET(flaglists) {
  std::string text = maw::fuzz::Text(data, size);
  std::vector<bool> flags = City::GameDataMgr::StrToBoolArr(text);
  maw::fuzz::Check(City::GameDataMgr::StrToBoolArr(City::GameDataMgr::BoolArrToStr(flags)) == flags,
                   "a flag list does not read back what it wrote");
  City::GameDataMgr& save = City::GameDataMgr::Inst();
  save.SaveData.levelIsUnLockArr = text;
  save.SaveData.skinLockArr = text;
  for (int i : {-1, 0, 1, 3, 64}) {
    save.GetLevIsUnLockByIndex(i);
    save.GetClassicIsUnLockByIndex(i);
  }
  save.SetLevIsUnLockArrByIndex(2, true);
  save.SetSkinIsUnLockArrByIndex(0, false);
  std::vector<bool> locks = classic::HoleSkins::ReadLocks(text, 18);
  maw::fuzz::Check(locks.size() == 18, "a skin without a lock flag");
}
