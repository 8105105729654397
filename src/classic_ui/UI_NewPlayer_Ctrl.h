#pragma once
#include "classic_ui/UI_ctrl.h"

namespace classic {

// "UI_NewPlayer", the first-run hint over the menu (shown instead of the menu ads): how to play, and an OK
// button that closes it.
class UI_NewPlayer_Ctrl : public UI_ctrl {
 public:
  void OnCreate() override;
  void ResetText() override;
};

}  // namespace classic
