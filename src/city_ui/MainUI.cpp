#include "city_ui/MainUI.h"

#include "city/ui/UIMgr.h"
#include "city/ui/UIName.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"

namespace City {

void MainUI::Awake() {
  BaseUI::Awake();
  if (auto* start = GetControl<engine::Button>("StartBtn")) {
    start->onClick.AddListener([] {
      UIMgr::Inst().HideAllUI();
      UIMgr::Inst().ShowUI(UIName::GameLoadingUI, UI_Layer::Bot);
    });
  }
}

MAW_COMPONENT_NAMED(MainUI, "City.MainUI") { c.Base<BaseUI>(); }

}  // namespace City
