/*
 * Builds the first-run hint: OnCreate wires the OK button to close the view, and ResetText fills
 * its two texts.
 */
#include "classic_ui/UI_NewPlayer_Ctrl.h"

#include "classic_ui/ClassicAds.h"
#include "engine/scene/ComponentRegistry.h"

namespace classic {

void UI_NewPlayer_Ctrl::OnCreate() {
  UI_ctrl::OnCreate();
  add_button_listener("Bg_Root/Btn_OK", [this] {
    PlayClick();
    RemoveSelf();
  });
  // Only Android asks for a banner here.
  if (nimb::Ads::isAndroid()) nimb::Ads::showBannerAd(ClassicAds::NewPlayerBanner);
}

void UI_NewPlayer_Ctrl::ResetText() {
  SetLocalizedText("Bg_Root/tips", "UI_NewPlayer/收集提示");
  SetLocalizedText("Bg_Root/Btn_OK/tips", "UI_NewPlayer/按钮文本");
}

MAW_COMPONENT(UI_NewPlayer_Ctrl) { c.Base<UI_ctrl>(); }

}  // namespace classic
