#pragma once
#include "city/ui/BaseUI.h"
#include "engine/coroutine/Coroutine.h"

namespace City {

// The match's final places ("RankTxt", one line per hole) and "CloseBtn", which leaves for the classic scene
// half a second later: tweens stopped, panels hidden, music stopped, "ClearLevel", "sceneMain".
class LevelRankingUI : public BaseUI {
 protected:
  void Awake() override;

 private:
  engine::Coroutine Leave();
};

}  // namespace City
