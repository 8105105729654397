/*
 * Offers two ways out of a lost run: the close button goes back to the menu and then announces the
 * restart, while a rewarded video saves the state and removes only this screen. Start reports the
 * failed level and shows the banner.
 */
#include "classic_ui/UI_GameLose_Ctrl.h"

#include "classic_ui/ClassicAds.h"
#include "engine/scene/ComponentRegistry.h"
#include "foundation/EventMgr.h"
#include "foundation/EventName.h"
#include "foundation/GameLocalMgr.h"

namespace classic {

void UI_GameLose_Ctrl::OnCreate() {
  UI_ctrl::OnCreate();
  add_button_listener("Btn_Close", [] {
    PlayClick();
    ReturnToMenu();
    EventMgr::Instance()->Emit(EventName::gameRestarte);
  });
  // The first callback runs on a granted reward and does not go through the menu; the second only
  // shows the message it is given.
  add_reward_button(
      "Btn_VideoGet",
      [this] {
        GameLocalMgr::Instance().SaveToLocal();
        RemoveSelf();
      },
      [](const std::string& message) { nimb::Ads::showMsg(message); });
}

void UI_GameLose_Ctrl::Start() {
  nimb::Ads::GameFail(GameLocalMgr::Instance().OutLevel());
  nimb::Ads::showBannerAd(ClassicAds::Home);
}

void UI_GameLose_Ctrl::ResetText() {
  SetLocalizedImage("Root_Tips/Image", "GameLose/Root_Tips/Image");
  SetLocalizedImage("Image", "GameLose/Image");
  SetLocalizedImage("Btn_VideoGet/Image", "GameLose/Btn_VideoGet/Image");
  SetLocalizedImage("Btn_Close/Image", "GameLose/Btn_Close/Image");
}

MAW_COMPONENT(UI_GameLose_Ctrl) { c.Base<UI_ctrl>(); }

}  // namespace classic
