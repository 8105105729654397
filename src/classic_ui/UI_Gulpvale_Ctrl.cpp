/*
 * Offers the City mode in a panel that pops in. Accepting asks for the City scene and notes the
 * acceptance in the save data, which the menu reads before it invites again; closing only removes
 * the view.
 */
#include "classic_ui/UI_Gulpvale_Ctrl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "foundation/GameLocalMgr.h"

namespace classic {

void UI_Gulpvale_Ctrl::OnCreate() {
  UI_ctrl::OnCreate();
  startBtn = ViewComponent<engine::Button>("Panel/StartBtn");
  closeBtn = ViewComponent<engine::Button>("Panel/CloseBtn");
  panleTrans = View("Panel");
  add_button_listener("Panel/StartBtn", [] {
    PlayClick();
    // Takes effect at the end of the frame; a missing scene is logged and the menu stays.
    engine::SceneManager::LoadScene(kCityScene);
    GameLocalMgr& save = GameLocalMgr::Instance();
    // Step 1 puts the next invitation three finished runs away by default, and the click flag
    // makes that one the day's last.
    save.SetCityTipIndex(1);
    save.SetGameOverCount(0);
    save.SetIsClickTip(true);
    save.SaveToLocal();
  });
  add_button_listener("Panel/CloseBtn", [this] {
    PlayClick();
    RemoveSelf();
  });
}

void UI_Gulpvale_Ctrl::Start() {
  if (!panleTrans) return;
  engine::Transform* panel = panleTrans->transform();
  // Read before the shrink, as it is the tween's end value; read afterwards, the panel would stay
  // at half size.
  engine::Vector3 laidOut = panel->localScale();
  panel->SetLocalScale(engine::Vector3(0.5f, 0.5f, 0.5f));
  engine::DOScale(panel, laidOut, 0.2f).SetEase(engine::Ease::InOutCirc);
}

MAW_COMPONENT(UI_Gulpvale_Ctrl) {
  c.Base<UI_ctrl>().Field("panleTrans", &UI_Gulpvale_Ctrl::panleTrans);
}

}  // namespace classic
