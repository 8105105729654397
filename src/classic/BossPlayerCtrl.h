#pragma once
#include "engine/core/Component.h"

namespace classic {

// The hole's figure in a finishing stage: whenever it is shown its animator plays the skin of the run.
class BossPlayerCtrl : public engine::Component {
 public:
  BossPlayerCtrl() { DisableFrameHooks(); }

  // The run's skin state on the animator at or under obj (nothing when there is none).
  static void PlaySkin(engine::GameObject* obj);

 protected:
  void OnEnable() override;
};

}  // namespace classic
