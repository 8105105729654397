#pragma once
#include "city/ui/BaseUI.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace City {

// The City menu, standing over the live level: coins and diamonds, the start button (the pre-match loading
// screen; the holes are already placed), the skins store, the level list, the daily sign-in, the settings and
// the way home to the classic scene. An idle animation draws the eye to the store and the level list, and
// shakes the sign-in button when a claim is due.
class MainUI : public BaseUI {
 public:
  engine::Ref<engine::Button> startBtn, setBtn, shopBtn, levBtn, signInBtn, homeBtn;
  engine::Ref<engine::Text> coinTxt, diamonTxt;
  // Whether the sign-in button shakes (decided when the menu is created).
  bool signInShakes = false;
  engine::Sequence idleSequence;

  void Show() override;
  void Hide() override;

  // The scale and shake timings of the idle animation (seconds, then the shake's strength in degrees,
  // vibrato and randomness).
  static constexpr float kShopUp = 0.5f, kShopDown = 0.8f, kLevUp = 0.4f, kLevDown = 0.7f, kPause = 3.0f;
  static constexpr float kShakeTime = 1.2f, kShakeStrength = 10.0f, kShakeRandomness = 90.0f;
  static constexpr int kShakeVibrato = 10;
  static constexpr float kBigScale = 1.2f;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void RefreshCounters();
  void StartIdle();
  void WireButtons();
};

}  // namespace City
