#include "city_ui/GameLoseUI.h"

#include <string>

#include "ads/AdsPort.h"
#include "city/core/Common.h"
#include "city/core/EventCenter.h"
#include "city/core/EventName.h"
#include "city/core/MusicMgr.h"
#include "city/ui/UIMgr.h"
#include "city/ui/UIName.h"
#include "engine/core/Log.h"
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
  if (timerTxt) timerTxt->SetText(std::to_string(static_cast<int>(secound)));
  if (timerBar) {
    timerBar->SetMaxValue(secound);
    timerBar->SetValue(secound);
  }
  if (auto* revive = GetControl<engine::Button>("ReviveBtn")) {
    revive->onClick.AddListener([] {
      nimb::Ads::showReardVideoAd(nimb::RewardVideoCallBack(
          [] {
            EventCenter::Inst().EventTrigger(EventName::Revive);
            UIMgr::Inst().HideUI(UIName::GameLoseUI);
          },
          [](const std::string& message) { engine::Debug::Log("GameLoseUI: " + message); }));
    });
  }
}

void GameLoseUI::Update() {
  Common& common = Common::Inst();
  if (!common.isGame) return;
  waitTime += engine::Time::deltaTime();
  if (waitTime > 1) {
    MusicMgr::Inst().PlaySound("daojishi");
    waitTime = 0;
    secound -= 1;
  }
  if (timerTxt) timerTxt->SetText(std::to_string(static_cast<int>(secound)));
  if (!timerBar) return;
  timerBar->SetValue(timerBar->value() - engine::Time::deltaTime());
  if (timerBar->value() > 0) return;
  common.isGame = false;
  EventCenter::Inst().EventTrigger(EventName::GameOver);
  UIMgr::Inst().HideAllUI();
  UIMgr::Inst().ShowUI(UIName::LevelRankingUI, UI_Layer::Bot);
}

MAW_COMPONENT_NAMED(GameLoseUI, "City.GameLoseUI") {
  c.Base<BaseUI>().Field("secound", &GameLoseUI::secound).Field("timerBar", &GameLoseUI::timerBar);
}

}  // namespace City
