/*
 * Turns button presses and enable/disable events into ads-layer calls. The native views act on the
 * object selected in the event system, the two widgets go to the tool object and the drop-ins to
 * the ad manager; widgets and drop-ins do nothing while their target is null. The registrations at
 * the end cover the components, the pos fields and the click handlers.
 */
#include "ads/NativeAdViews.h"

#include "ads/NimbAdManager.h"
#include "ads/NimbTool.h"
#include "ads/NimbUtils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiEvent.h"

namespace nimb {

void NativeAdView::OnBtnClickListener() {
  // The selection picks the action, so with nothing selected the name is empty and the press is
  // only logged.
  engine::GameObject* selected = engine::EventSystem::currentSelectedGameObject();
  std::string name = selected ? selected->name() : "";
  std::string line = std::string(viewName()) + " btnName >>>" + name;
  if (buttonLineThroughLayer()) {
    NimbUtils::showLog(line);
  } else {
    engine::Debug::Log(line);
  }
  if (name == "BtnClose") {
    // Removes the object this component sits on, not the pressed button.
    engine::Object::Destroy(gameObject());
  } else if (name == "BtnDownLoad" || name == "BtnHideDownLoad") {
    NimbUtils::showLog(clickLine());
  }
}

void MoreGameWidget::OnBtnClickListener() {
  if (NimbUtils::nimbTool) NimbUtils::nimbTool->jumpMoreGame();
}

void PrivacyWidget::OnBtnClickListener() {
  if (NimbUtils::nimbTool) NimbUtils::nimbTool->jumpPravicy();
}

void bannerad::OnEnable() {
  if (NimbUtils::adManager) NimbUtils::adManager->showBannerAd(pos);
}
void bannerad::OnDisable() {
  if (NimbUtils::adManager) NimbUtils::adManager->hideBannerAd();
}
// There is no matching OnDisable: disabling the object withdraws nothing.
void insterad::OnEnable() {
  if (NimbUtils::adManager) NimbUtils::adManager->showIntersititialAd(pos);
}

MAW_COMPONENT(NativeBannerAd) {}
MAW_COMPONENT(NativeIntersititialAd) {}
MAW_COMPONENT(NativeIconAd) {}
MAW_COMPONENT(MoreGameWidget) {}
MAW_COMPONENT(PrivacyWidget) {}
MAW_COMPONENT(bannerad) { c.Field("pos", &bannerad::pos); }
MAW_COMPONENT(insterad) { c.Field("pos", &insterad::pos); }
MAW_UI_METHOD(NativeBannerAd, OnBtnClickListener);
MAW_UI_METHOD(NativeIntersititialAd, OnBtnClickListener);
MAW_UI_METHOD(NativeIconAd, OnBtnClickListener);
MAW_UI_METHOD(MoreGameWidget, OnBtnClickListener);
MAW_UI_METHOD(PrivacyWidget, OnBtnClickListener);

}  // namespace nimb
