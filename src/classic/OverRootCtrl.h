#pragma once
#include "engine/core/Component.h"

namespace classic {

// The over stage on "OverRoot": the bonus track run that follows a Track run. init() starts a stage.
class OverRootCtrl : public engine::Component {
 public:
  OverRootCtrl() { DisableFrameHooks(); }

  // Called by the level root on "overGameStart", after it has shown the over root.
  void init();
};

}  // namespace classic
