#include "classic_ui/UI_Loading_Ctrl.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/resources/Sprite.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "foundation/BlackDebugger.h"
#include "foundation/ResMgr.h"
#include "resources/ABPageMgr.h"

namespace classic {

void UI_Loading_Ctrl::OnCreate() {
  UI_ctrl::OnCreate();
  SliderBar = ViewComponent<engine::Image>("Slider/SliderBar");
  cat = View("Slider/cat");
}

// Overrides where the localized images come from: the path given by the caller is looked up below
// kImageFolder.
std::shared_ptr<engine::Sprite> UI_Loading_Ctrl::updateLanguage(const std::string& path) {
  BlackDebugger::Log("走我自己的加载首页图片：" + path);
  return ResMgr::Instance()->GetAssetCache<engine::Sprite>(kImageFolder + path);
}

void UI_Loading_Ctrl::ResetText() {
  SetLocalizedImage("Logo", "Loading/Logo");
  SetLocalizedImage("Slider/tips", "Loading/Slider/tips");
}

void UI_Loading_Ctrl::Update() {
  if (isOver || loadSchedule >= 1.0f) return;
  // The web start-up downloads the pages first: the bar never runs ahead of it, and stops with a message when a
  // page cannot be had. The device start-up fetches nothing, so its bar fills at its own pace.
  float fetched = 1.0f;
  if (ABPageMgr::HasInstance()) {
    ABPageMgr* pages = ABPageMgr::Instance();
    if (!pages->setupError().empty()) {
      ShowSetupError();
      return;
    }
    fetched = pages->setupProgress();
  }
  // The bar's own pace runs on while a download holds it back, so fast downloads end it on the frame it would
  // end anyway. Held at 1 once full, so the runner ends exactly at the bar's end.
  paced_ = std::min(1.0f, paced_ + kFillPerSecond * engine::Time::deltaTime());
  loadSchedule = std::min(paced_, fetched);
  if (SliderBar) SliderBar->SetFillAmount(loadSchedule);
  if (cat) cat->transform()->SetLocalPosition(engine::Vector3(loadSchedule * 800.0f - 400.0f, 0.0f, 0.0f));
  if (loadSchedule >= 1.0f) isOver = true;
}

void UI_Loading_Ctrl::ShowSetupError() {
  engine::GameObject* error = View("Error");
  if (!error || error->activeSelf()) return;
  SetLocalizedText("Error", "UI_Loading/Error");
  error->SetActive(true);
}

MAW_COMPONENT(UI_Loading_Ctrl) {
  c.Base<UI_ctrl>()
      .Field("SliderBar", &UI_Loading_Ctrl::SliderBar)
      .Field("cat", &UI_Loading_Ctrl::cat)
      .Field("loadSchedule", &UI_Loading_Ctrl::loadSchedule)
      .Field("isOver", &UI_Loading_Ctrl::isOver);
}

}  // namespace classic
