#pragma once
#include <any>
#include <string>
#include <vector>

#include "classic_ui/LevelBar.h"
#include "classic_ui/UI_ctrl.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace classic {

class Joystick;

// "UI_Game", the in-level HUD: counters and level bar, three power-ups for a video, restart and camera, the
// floating joystick under a press on the play field, the game-over banner, the stage starts (cover, swipe and
// tap hints, the item counters that are the boss stage's fire buttons), the diamond pick-up and the run's ads.
class UI_Game_Ctrl : public UI_ctrl {
 public:
  // The children of "Root_Eat" in sibling order; a fire button's index in this list is its item kind.
  std::vector<engine::Ref<engine::GameObject>> Eats;
  LevelBar bar;
  engine::Ref<engine::GameObject> Root_GameOver, Tips_Slide, Root_Eat, finger;
  engine::Ref<engine::Button> Btn_Restart, Btn_Camera, Btn_Duration, Btn_Magnet, Btn_Speed;
  engine::Ref<engine::GameObject> JoyRoot;
  engine::Ref<Joystick> _joystick;
  engine::Ref<engine::GameObject> Eat_Diamond;
  engine::Ref<engine::Text> New_Obstacle;
  engine::Ref<engine::Image> Mask;
  bool _isDown = false;
  float MaxScore = 0;
  bool isEditor = true;
  bool isFingerHide = false;
  engine::Sequence _sequence;

  // The item kind of a fire button: its index in Eats, or -1 when it is not listed.
  int EatIndexOf(const engine::GameObject* button) const;

  void OnCreate() override;
  void ResetText() override;

  // A press on the play field: the joystick appears under the pointer and starts following it.
  void inputDown();
  // Fire buttons on or off: the long-press component and the button of every "Root_Eat" child.
  void SetButtonOnLongPressActive(bool active);
  // Counters, next unlock, magnet and speed buttons, then "updateGameBody"; a new player sees only the bar.
  void updateProperty();

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void SetListening(bool on);
  void WireButtons();
  void BuildSwipeHint();
  void ShowAds();
  void FadeMask();
  void ShowFirstFrame();
  void HideAllButTheLevelBarForANewPlayer();

  void updateGameProgress(const std::string& event_name, const std::any& udata);
  void gameOver(const std::string& event_name, const std::any& udata);
  void overGameStart(const std::string& event_name, const std::any& udata);
  void bossGameStart(const std::string& event_name, const std::any& udata);
  void overInputDown(const std::string& event_name, const std::any& udata);
  void updateEatShow(const std::string& event_name, const std::any& udata);
  void overPanelOver(const std::string& event_name, const std::any& udata);
  void eatDiamond(const std::string& event_name, const std::any& udata);
  void clickUIFire(const std::string& event_name, const std::any& udata);
};

}  // namespace classic
