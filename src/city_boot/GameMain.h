#pragma once
#include "engine/core/Component.h"

namespace City {

// The boot of the mode chooser "sceneChoose": shows "GameMainUI" on the bottom layer, then loads the City save.
class GameMain : public engine::Component {
 public:
  GameMain() { DisableFrameHooks(); }

 protected:
  void Awake() override;
};

}  // namespace City
