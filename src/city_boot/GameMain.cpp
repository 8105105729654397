/*
 * Does its whole job once, in Awake, and registers the component by name with no fields to load.
 */
#include "city_boot/GameMain.h"

#include "city/ui/UIMgr.h"
#include "city/ui/UIName.h"
#include "city_foundation/data/GameDataMgr.h"
#include "engine/scene/ComponentRegistry.h"

namespace City {

void GameMain::Awake() {
  UIMgr::Inst().ShowUI(UIName::GameMainUI, UI_Layer::Bot);
  GameDataMgr::Inst().GetFromLocal();
}

MAW_COMPONENT_NAMED(GameMain, "City.GameMain") {}

}  // namespace City
