#include "city_ui/GamingUI.h"

#include "city/ai/ArrowMgr.h"
#include "city/core/Common.h"
#include "city/core/EventCenter.h"
#include "city/core/EventName.h"
#include "city/ui/UIMgr.h"
#include "city/ui/UIName.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

namespace City {

void GamingUI::Awake() {
  BaseUI::Awake();
  timeTxt = GetControl<engine::Text>("TimeTxt");
  countDown = Common::Inst().countDown;
  if (timeTxt) timeTxt->SetText(Common::FloatForTime(static_cast<float>(countDown)));
}

void GamingUI::Show() {
  UIMgr::Inst().ShowUI(UIName::JoystickUI, UI_Layer::Bot);
  ArrowMgr::Inst().ShowAllArrow();
}

void GamingUI::Hide() {
  ArrowMgr::Inst().Clear();
  UIMgr::Inst().HideUI(UIName::JoystickUI);
}

void GamingUI::Update() {
  Common& common = Common::Inst();
  if (!common.isGame) return;
  // A quick end of the match on a desktop.
  if (engine::Input::GetKeyDown(engine::KeyCode::Space)) countDown = 3;
  gameTimer += engine::Time::deltaTime();
  if (gameTimer < 1) return;
  gameTimer = 0;
  --countDown;
  if (timeTxt) timeTxt->SetText(Common::FloatForTime(static_cast<float>(countDown)));
  if (countDown > 0) return;
  engine::Tweens::KillAll();
  common.isGame = false;
  EventCenter::Inst().EventTrigger(EventName::GameOver);
  UIMgr::Inst().HideAllUI();
  UIMgr::Inst().ShowUI(UIName::LevelRankingUI, UI_Layer::Bot);
}

MAW_COMPONENT_NAMED(GamingUI, "City.GamingUI") {
  c.Base<BaseUI>()
      .Field("countDown", &GamingUI::countDown)
      .Field("gameTimer", &GamingUI::gameTimer)
      .Field("timeTxt", &GamingUI::timeTxt);
}

}  // namespace City
