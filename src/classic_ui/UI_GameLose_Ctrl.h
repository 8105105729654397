#pragma once
#include "classic_ui/UI_ctrl.h"

namespace classic {

// "UI_GameLose", a result screen for a lost run (no flow of the classic mode opens it): closing restarts the
// level from the menu; a video keeps the run's state and closes.
class UI_GameLose_Ctrl : public UI_ctrl {
 public:
  void OnCreate() override;
  void ResetText() override;

 protected:
  void Start() override;
};

}  // namespace classic
