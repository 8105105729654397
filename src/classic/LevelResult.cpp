/*
 * Writes a finished run's outcome to the local save and opens the result screen through a callback
 * that the screen layer registers.
 */
#include "classic/LevelResult.h"

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/rendering/RenderSettings.h"
#include "foundation/GameLocalMgr.h"

namespace classic {

void LevelResult::PassLevel(LevelModel nextModel) {
  GameLocalMgr& save = GameLocalMgr::Instance();
  save.SetIsNewPlayer(false);
  // Raised first, since the layout draw below tests the new number: passing level 11 stores 12 and
  // draws a layout.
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
  // Adds to the score of earlier tries; PassLevel sets the sum back to 0.
  save.SetGameOverScore(save.GameOverScore() + score);
  save.SaveToLocal();
}

namespace {
// A static inside a function is built at first use, so the callback can be registered even during
// static initialisation.
std::function<void()>& ResultScreen() {
  static std::function<void()> show;
  return show;
}
}  // namespace

void LevelResult::SetResultScreen(std::function<void()> show) { ResultScreen() = std::move(show); }

void LevelResult::ShowResults() {
  engine::RenderSettings::SetFog(false);
  if (ResultScreen()) {
    ResultScreen()();
  } else {
    engine::Debug::LogError("LevelResult: no result screen (the classic screens are not linked in)");
  }
}

}  // namespace classic
