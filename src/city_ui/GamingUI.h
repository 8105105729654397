#pragma once
#include "city/ui/BaseUI.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace City {

// The in-match clock: Common.countDown seconds, one tick a second while the match runs; at 0 the match ends
// ("GameOver", every panel hidden, "LevelRankingUI" on the bottom layer). Shown, it brings the joystick and the
// off-screen arrows; hidden, it takes them away.
class GamingUI : public BaseUI {
 public:
  int countDown = 0;
  float gameTimer = 0;
  engine::Ref<engine::Text> timeTxt;

  void Show() override;
  void Hide() override;

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace City
