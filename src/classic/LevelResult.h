#pragma once
#include <functional>

#include "classic/LevelModel.h"

namespace classic {

// What the finishing stages write when a run's outcome is known, and how they hand over to the result screen.
struct LevelResult {
  // The level is passed: the new-player flag cleared, the next level on the other model, the banked score and
  // the three upgrades back to 0, a random layout (2-11) once the level number reaches 12; saved.
  static void PassLevel(LevelModel nextModel);
  // The run's score banked towards the level; saved (the model stays).
  static void BankRun(float score);
  // Fog off, every screen removed, the result screen "UI_GameWin" shown.
  static void ShowResults();
  // The screens lie above the play: their UI manager hands down how the result screen is shown (every screen
  // removed, then "UI_GameWin") when the program starts.
  static void SetResultScreen(std::function<void()> show);

  static constexpr int kFirstRandomLevel = 12;
};

}  // namespace classic
