#pragma once
#include "engine/core/Component.h"

namespace classic {

// On every projectile template: a projectile that touches the boss is used up.
class PoolObstaclesBase : public engine::Component {
 public:
  PoolObstaclesBase() { DisableFrameHooks(); }

 protected:
  void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace classic
