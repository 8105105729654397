#pragma once
#include <array>

#include "classic_ui/UI_ctrl.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace classic {

// "UI_GameWin", the result screen of every run: 200 coins times the run's multiplier, or that times the swinging
// arrow's value after a video. Closing sends the coins flying to the counter (the "UI_CoinTween" overlay) while
// it counts up, pays, ends the stage, fades out and returns to the menu. The first close or video success wins:
// the run is paid, its stage ended and counted once.
class UI_GameWin_Ctrl : public UI_ctrl {
 public:
  static constexpr int kBaseCoins = 200;
  static constexpr float kArrowLeg = 0.5f;
  // Arrow positions 0..3: the arrow's local z angle and the video's multiplier.
  static constexpr std::array<float, 4> kArrowAngles{70, 0, -45, -80};
  static constexpr std::array<float, 4> kArrowMultiples{1.5f, 2.0f, 2.5f, 3.0f};

  engine::Ref<engine::Text> CoinNum, DiamaonNum, getCoinTMP, multipleTMP, outCoinTMP, videoCoinTMP;
  engine::Ref<engine::GameObject> CoinIcon, icon, Root_CoinMultiple, arrows;
  engine::Ref<engine::Button> Btn_VideoGet, Btn_Close;
  engine::Ref<engine::Image> Mask;
  int getCoinNum = kBaseCoins;
  // Whole coins: what is shown is what is paid.
  int outCoinNum = 0;
  int arrowsIndex = 0;
  float arrowsMultiple = 0;
  bool isRight = true;
  float timeNum = 0;
  // The close has begun (by the button or a video success); later ones are ignored.
  bool isClosing = false;
  // The coins have been paid.
  bool isPaid = false;

  // The run's coins before any video: 20 x (10 + curIndex) for the panels 1..15, 0 otherwise.
  static int RunCoins(int curIndex);
  // The multiplier shown: (10 + curIndex) / 10, 0 outside 1..15.
  static float RunMultiple(int curIndex);
  // coins x the arrow's multiple (all exact: the coins are multiples of 20).
  static int VideoCoins(int coins, float multiple);

  void OnCreate() override;
  void ResetText() override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void updateCoin();
  void updateMultiple();
  void OnVideoSuccess();
  void Close();
  void CountUp(int step);
  void Payout();
};

}  // namespace classic
