#pragma once
#include "engine/core/Component.h"

namespace classic {

// The boss stage on "BossRoot": decides the stage's outcome.
class BossRootCtrl : public engine::Component {
 public:
  BossRootCtrl() { DisableFrameHooks(); }
};

}  // namespace classic
