#pragma once
#include <vector>

#include "city/ui/BaseUI.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine

namespace City {

class City_PlayerCtrl;
class PlayerBase;

// The in-match HUD: the clock (Common.countDown seconds, one tick a second while the match runs; at 0 the
// match ends: "GameOver", every screen hidden, "LevelRankingUI"), the live top three, the player's own row
// when it is fourth to eighth, coins and kills, and the way home. Shown, it brings the joystick and the
// off-screen arrows; hidden, it takes them away. Desktop keys while the match runs: space leaves 3 seconds on
// the clock; L has the player's hole swallowed.
class GamingUI : public BaseUI {
 public:
  static constexpr int kShortClock = 3;

  int countDown = 0;
  float gameTimer = 0;
  engine::Ref<engine::Text> timeTxt;
  engine::Ref<engine::Transform> rankTrans;
  std::vector<engine::Ref<engine::Text>> rankScoreTxts, rankNameTxts;
  engine::Ref<engine::GameObject> rank4Obj;
  engine::Ref<engine::Text> rankTip, nameTxt, scoreTxt;
  engine::Ref<engine::Text> coinTxt, killTxt;
  engine::Ref<engine::Button> homeBtn;

  void Show() override;
  void Hide() override;
  // The ranking rows and the coins shown again.
  void Refresh();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void FindControls();
  void ResetData();
  void ShowClock();
  void ShowRow(size_t row, const PlayerBase& hole, bool isPlayer);
  void OnUpdateKill(City_PlayerCtrl* player);
  void Tick();
  void DesktopKeys();

  // Each ranking row's player mark, found with its texts.
  std::vector<engine::Ref<engine::GameObject>> rankMarks_;
};

}  // namespace City
