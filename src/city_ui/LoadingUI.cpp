/*
 * Fills the bar from elapsed time alone, not from any loading work; once full, the over flag stops
 * further updates.
 */
#include "city_ui/LoadingUI.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Slider.h"

namespace City {

void LoadingUI::Awake() {
  BaseUI::Awake();
  loadBar = GetControl<engine::Slider>("LoadBar");
  if (loadBar) {
    loadBar->SetMinValue(0);
    loadBar->SetMaxValue(1);
    loadBar->SetValue(0);
  }
}

void LoadingUI::Update() {
  if (isOver_) return;
  // Capped so a long frame cannot overshoot: 0.95 plus half a second would give 1.10. Filling
  // takes about 3.3 seconds.
  loadTime = std::min(1.0f, loadTime + kRate * engine::Time::deltaTime());
  if (loadBar) loadBar->SetValue(loadTime);
  if (loadTime >= 1) isOver_ = true;
}

MAW_COMPONENT_NAMED(LoadingUI, "City.LoadingUI") {
  c.Base<BaseUI>()
      .Field("loadBar", &LoadingUI::loadBar)
      .Field("loadTime", &LoadingUI::loadTime)
      .Property("IsOver", &LoadingUI::IsOver, [](LoadingUI&, bool) {});
}

}  // namespace City
