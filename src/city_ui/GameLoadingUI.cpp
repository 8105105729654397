/*
 * Advances the loading bar by frame time alone and shows its fill as a count of opponents. Awake
 * sets the range from AINumber, and Update fills it until the bar is full, then hands over to
 * GuideUI once.
 */
#include "city_ui/GameLoadingUI.h"

#include "city/ui/UIMgr.h"
#include "city/ui/UIName.h"
#include "city_foundation/Common.h"
#include "city_ui/PanelKit.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace City {

namespace {
constexpr float kFillRate = 2;  // bar units per second: AINumber / 2 seconds in all
}

void GameLoadingUI::Awake() {
  BaseUI::Awake();
  loadBar = GetControl<engine::Slider>("LoadBar");
  loadTxt = GetControl<engine::Text>("LoadTxt");
  int ai = Common::Inst().AINumber;
  if (loadBar) {
    loadBar->SetMaxValue(static_cast<float>(ai));
    loadBar->SetValue(0);
  }
  if (loadTxt) loadTxt->SetText("0/" + NumText(ai));
}

void GameLoadingUI::Update() {
  if (done_ || !loadBar) return;
  // A bar whose maximum is 0 skips this block, which avoids dividing by 0, and finishes on the
  // first frame.
  if (loadBar->value() < loadBar->maxValue()) {
    int ai = Common::Inst().AINumber;
    loadBar->SetValue(loadBar->value() + kFillRate * engine::Time::deltaTime());
    // The cast cuts off the fraction: with 7 opponents, a bar at 3.9 shows "3/7".
    int counted = static_cast<int>(loadBar->value() / loadBar->maxValue() * static_cast<float>(ai));
    if (loadTxt) loadTxt->SetText(NumText(counted) + "/" + NumText(ai));
  }
  if (loadBar->value() < loadBar->maxValue()) return;
  // Latched before the hand-over, so further frames of this panel cannot open GuideUI again.
  done_ = true;
  UIMgr::Inst().ShowUI(UIName::GuideUI, UI_Layer::Top);
  UIMgr::Inst().HideUI(UIName::GameLoadingUI);
}

MAW_COMPONENT_NAMED(GameLoadingUI, "City.GameLoadingUI") {
  c.Base<BaseUI>().Field("loadBar", &GameLoadingUI::loadBar).Field("loadTxt", &GameLoadingUI::loadTxt);
}

}  // namespace City
