#include "city_ui/GameLoadingUI.h"

#include <string>

#include "city/core/Common.h"
#include "city/ui/UIMgr.h"
#include "city/ui/UIName.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace City {

void GameLoadingUI::Awake() {
  BaseUI::Awake();
  loadBar = GetControl<engine::Slider>("LoadBar");
  loadTxt = GetControl<engine::Text>("LoadTxt");
  if (loadBar) {
    loadBar->SetMaxValue(static_cast<float>(Common::Inst().AINumber));
    loadBar->SetValue(0);
  }
}

void GameLoadingUI::Update() {
  if (done_ || !loadBar) return;
  int ai = Common::Inst().AINumber;
  if (loadBar->value() < loadBar->maxValue()) {
    loadBar->SetValue(loadBar->value() + 2 * engine::Time::deltaTime());
    if (loadTxt)
      loadTxt->SetText(std::to_string(static_cast<int>(loadBar->value() / loadBar->maxValue() * static_cast<float>(ai))) +
                       "/" + std::to_string(ai));
  }
  if (loadBar->value() < loadBar->maxValue()) return;
  done_ = true;
  UIMgr::Inst().ShowUI(UIName::GuideUI, UI_Layer::Top);
  UIMgr::Inst().HideUI(UIName::GameLoadingUI);
}

MAW_COMPONENT_NAMED(GameLoadingUI, "City.GameLoadingUI") {
  c.Base<BaseUI>().Field("loadBar", &GameLoadingUI::loadBar).Field("loadTxt", &GameLoadingUI::loadTxt);
}

}  // namespace City
