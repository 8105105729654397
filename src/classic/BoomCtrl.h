#pragma once
#include "engine/core/Component.h"

namespace classic {

// On the hit effect "Boom": the effect object removes itself one second after it is created.
class BoomCtrl : public engine::Component {
 public:
  static constexpr float kLifeSeconds = 1.0f;

  BoomCtrl() { DisableFrameHooks(); }

 protected:
  void Awake() override;
};

}  // namespace classic
