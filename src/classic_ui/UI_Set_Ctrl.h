#pragma once
#include <functional>

#include "classic_ui/UI_ctrl.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

namespace classic {

class GameLocalMgr;
class SoundMgr;

// "UI_Set", the settings over the menu: music, sound and haptic switches (each saved at once, the first two
// also into the City record) and a close button.
class UI_Set_Ctrl : public UI_ctrl {
 public:
  engine::Ref<engine::Button> Btn_music, Btn_sound, Btn_haptic, Btn_close;
  bool isMusic = false, isSound = false, isShake = false;

  void OnCreate() override;
  void ResetText() override;
  // The switches from the save data; "isClose" shows on each switch that is off; the save data is written.
  void Refresh();

 protected:
  void Start() override;

 private:
  void ShowSwitch(const engine::Ref<engine::Button>& button, bool on);
  // A switch button's action: flip the field, set the voices (none for haptic), store it, click, refresh, and
  // tell the City record (none for haptic).
  std::function<void()> Switch(bool UI_Set_Ctrl::*field, void (GameLocalMgr::*store)(bool),
                               void (SoundMgr::*voices)(bool), void (*city)(bool));
};

}  // namespace classic
