#pragma once
#include <limits>

#include "city/ui/BaseUI.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Slider;
class Text;
}  // namespace engine

namespace City {

// Shown when the player's hole is swallowed: a four-second revive countdown (the match clock keeps running
// meanwhile). "ReviveBtn" asks for a rewarded video: success fires "Revive" and closes the panel, failure
// shows why in a tip. When the bar runs out the match ends ("GameOver", the ranking).
class GameLoseUI : public BaseUI {
 public:
  float secound = 4;
  float waitTime = std::numeric_limits<float>::infinity();
  engine::Ref<engine::Slider> timerBar;
  engine::Ref<engine::Text> timerTxt;
  engine::Ref<engine::Button> reviveBtn;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void OnRevive();
};

}  // namespace City
