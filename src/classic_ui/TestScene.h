#pragma once
#include "engine/core/Component.h"

namespace classic {

// The test scene's component: shows the more-games widget on its own object, and its button goes back to the
// first scene of the build list.
class TestScene : public engine::Component {
 public:
  TestScene() { DisableFrameHooks(); }

  void onBtnClickListener();

 protected:
  void Awake() override;
};

}  // namespace classic
