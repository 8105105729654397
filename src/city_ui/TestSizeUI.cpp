/*
 * A test panel that rewrites its size text every frame and raises a hole's level on a button
 * press. Awake finds the controls once, and each use tests for null, so a template without one of
 * them still works.
 */
#include "city_ui/TestSizeUI.h"

#include "city/hole/City_PlayerCtrl.h"
#include "city/match/RankingMgr.h"
#include "city_foundation/Common.h"
#include "city_ui/PanelKit.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace City {

void TestSizeUI::Awake() {
  BaseUI::Awake();
  upLevBtn = GetControl<engine::Button>("UpLevBtn");
  levNumTxt = GetControl<engine::Text>("LevNumTxt");
  if (upLevBtn) upLevBtn->onClick.AddListener(WhileAlive(this, &TestSizeUI::UpLev));
}

void TestSizeUI::UpLev() {
  // Chosen at click time, so a player hole that appears after Awake is still found; with no hole
  // at all the click does nothing.
  City_PlayerCtrl* hole = PlayerCtrl ? PlayerCtrl.get() : RankingMgr::Inst().GetPlayer();
  if (hole) hole->TestUpLev();
}

void TestSizeUI::Update() {
  if (levNumTxt) levNumTxt->SetText(NumText(Common::Inst().bodySize));
}

MAW_COMPONENT_NAMED(TestSizeUI, "City.TestSizeUI") {
  c.Base<BaseUI>()
      .Field("PlayerCtrl", &TestSizeUI::PlayerCtrl)
      .Field("upLevBtn", &TestSizeUI::upLevBtn)
      .Field("levNumTxt", &TestSizeUI::levNumTxt);
}

}  // namespace City
