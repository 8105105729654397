#pragma once
#include <array>
#include <vector>

#include "city/ui/BaseUI.h"
#include "engine/coroutine/Coroutine.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine

namespace City {

class PlayerBase;

// The match's final places (taken once, when the screen is made) with the coins each earns; the reward is
// taken once, as it is or doubled after a rewarded video, then coins fly into the counter and the visit ends
// in the classic scene.
class LevelRankingUI : public BaseUI {
 public:
  static constexpr std::array<int, 8> CoinArr = {20, 10, 5, 2, 2, 1, 1, 0};
  static constexpr float kLeaveDelay = 0.5f;
  static constexpr float kCountUpTime = 1.0f;

  engine::Ref<engine::Transform> rankObjTrans;
  engine::Ref<engine::Text> coinTxt;
  engine::Ref<engine::Button> closeBtn, videoBtn;
  std::vector<engine::Ref<PlayerBase>> playerList;
  engine::Ref<engine::Transform> coinPos;
  int preCoin = 0;
  bool rewarded = false;

  void Show() override;
  void Hide() override;

  // The player's place's coins times the multiple (clamped to 1..5), saved at once; nothing for a player who
  // is not listed.
  static void AddCoinByMultiple(int mul);
  // The coins the place earns (0 outside the table).
  static int CoinsFor(int place);

 protected:
  void Awake() override;

 private:
  void CreateRows();
  void OnVideo();
  void TakeReward(int mul);
  void Closing();
  void CountUp(float);
  engine::Coroutine Leave();
};

}  // namespace City
