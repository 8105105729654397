/*
 * Counts down the seconds before the match and then starts it. Update does all the timing, Start
 * only plays the sound, and a negative secound marks the countdown as over.
 */
#include "city_ui/GuideUI.h"

#include <string>

#include "city/ui/UIMgr.h"
#include "city/ui/UIName.h"
#include "city_foundation/Common.h"
#include "city_foundation/MusicMgr.h"
#include "city_ui/PanelKit.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"

namespace City {

void GuideUI::Awake() {
  BaseUI::Awake();
  timerTxt = GetControl<engine::Text>("TimerTxt");
  if (timerTxt) timerTxt->SetText(NumText(secound));
}

void GuideUI::Start() { MusicMgr::Inst().PlaySound("daojishi2"); }

void GuideUI::Update() {
  // Past the end the panel is on its way out (it goes at the end of the frame).
  if (secound < 0) return;
  waitTime += engine::Time::deltaTime();
  // waitTime starts at infinity, so the first frame already turns 4 into 3. The panel then shows
  // 3, 2, 1 and, at 0, "Go!" for a second each, and the step to -1 starts the match.
  if (waitTime >= 1) {
    waitTime = 0;
    secound -= 1;
  }
  if (timerTxt) timerTxt->SetText(secound < 1 ? std::string("Go!") : NumText(secound));
  if (secound >= 0) return;
  // GamingUI does nothing in its Update until this is set, so its clock starts with the match.
  Common::Inst().isGame = true;
  UIMgr::Inst().ShowUI(UIName::GamingUI, UI_Layer::Mid);
  UIMgr::Inst().HideUI(UIName::GuideUI);
}

MAW_COMPONENT_NAMED(GuideUI, "City.GuideUI") {
  c.Base<BaseUI>()
      .Field("secound", &GuideUI::secound)
      .Field("nextTime", &GuideUI::nextTime)
      .Field("timerTxt", &GuideUI::timerTxt)
      .Field("waitTime", &GuideUI::waitTime);
}

}  // namespace City
