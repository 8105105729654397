/*
 * Runs the revive countdown on two clocks side by side, both standing still while Common.isGame is
 * false. The number drops by one a second with a sound, while the bar loses the frame time and
 * decides when the match ends. A granted video leaves the countdown early through the Revive
 * event.
 */
#include "city_ui/GameLoseUI.h"

#include "city/ui/UIMgr.h"
#include "city/ui/UIName.h"
#include "city_foundation/Common.h"
#include "city_foundation/EventCenter.h"
#include "city_foundation/EventName.h"
#include "city_foundation/MusicMgr.h"
#include "city_ui/CityAds.h"
#include "city_ui/PanelKit.h"
#include "city_ui/TipUI.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace City {

void GameLoseUI::Awake() {
  BaseUI::Awake();
  timerBar = GetControl<engine::Slider>("TimerBar");
  timerTxt = GetControl<engine::Text>("TimerTxt");
  reviveBtn = GetControl<engine::Button>("ReviveBtn");
  if (timerTxt) timerTxt->SetText(NumText(secound));
  if (timerBar) {
    timerBar->SetMinValue(0);
    timerBar->SetMaxValue(secound);
    timerBar->SetValue(secound);
  }
  if (reviveBtn) reviveBtn->onClick.AddListener(WhileAlive(this, &GameLoseUI::OnRevive));
}

void GameLoseUI::OnRevive() {
  // The countdown keeps running while the video plays; an answer after the screen has gone (the match ended,
  // or it was left) brings nobody back.
  CityAds::RequestVideo(
      engine::Ref<engine::Component>(this),
      [] {
        EventCenter::Inst().EventTrigger(EventName::Revive);
        UIMgr::Inst().HideUI(UIName::GameLoseUI);
      },
      [](const std::string& message) { TipUI::Show(message, UI_Layer::System); });
}

void GameLoseUI::Update() {
  if (!Common::Inst().isGame) return;
  float dt = engine::Time::deltaTime();
  waitTime += dt;
  // waitTime starts at infinity, so the first running frame ticks at once and turns 4 into 3. The
  // next steps come a little over a second apart, giving 2, 1 and 0 after about three seconds,
  // while the bar lasts the full four.
  if (waitTime > 1) {
    MusicMgr::Inst().PlaySound("daojishi");
    waitTime = 0;
    secound -= 1;
  }
  if (timerTxt) timerTxt->SetText(NumText(secound));
  if (!timerBar) return;
  timerBar->SetValue(timerBar->value() - dt);
  // The bar ends the match, not the number, which already reads 0 during the last second.
  if (timerBar->value() > 0) return;
  EndMatch();
}

MAW_COMPONENT_NAMED(GameLoseUI, "City.GameLoseUI") {
  c.Base<BaseUI>()
      .Field("secound", &GameLoseUI::secound)
      .Field("waitTime", &GameLoseUI::waitTime)
      .Field("timerBar", &GameLoseUI::timerBar)
      .Field("timerTxt", &GameLoseUI::timerTxt)
      .Field("reviveBtn", &GameLoseUI::reviveBtn);
}

}  // namespace City
