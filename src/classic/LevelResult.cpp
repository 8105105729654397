/*
 * Changes the saved progress when a run ends and opens the result screen; both save operations
 * finish by writing the save out.
 */
#include "classic/LevelResult.h"

#include "classic_ui/UIMgr.h"
#include "engine/math/Random.h"
#include "engine/rendering/RenderSettings.h"
#include "shell/GameLocalMgr.h"

namespace classic {

void LevelResult::PassLevel(LevelModel nextModel) {
  GameLocalMgr& save = GameLocalMgr::Instance();
  save.SetIsNewPlayer(false);
  // Raised before the layout draw below, which tests the new number: passing level 11 gives 12 and
  // draws, passing level 10 does not.
  save.SetOutLevel(save.OutLevel() + 1);
  save.SetCurLevelModel(LevelUtils::IndexOf(nextModel));
  save.SetGameOverScore(0);
  save.SetTimerLevel(0);
  save.SetSizeLevel(0);
  save.SetPowerLevel(0);
  // Chosen before the save, so a quit on the result screen keeps the layout that was drawn.
  if (save.OutLevel() >= kFirstRandomLevel) save.SetCurLevel(engine::Random::Range(2, 12));
  save.SaveToLocal();
}

void LevelResult::BankRun(float score) {
  GameLocalMgr& save = GameLocalMgr::Instance();
  save.SetGameOverScore(save.GameOverScore() + score);
  save.SaveToLocal();
}

void LevelResult::ShowResults() {
  engine::RenderSettings::SetFog(false);
  // Removal comes first, or it would take the result screen away too.
  UIMgr::Instance()->RemoveAllViews();
  UIMgr::Instance()->ShowUIView("UI_GameWin");
}

}  // namespace classic
