#pragma once
#include "engine/core/Component.h"

namespace City {

// The hidden component of MonoMgr: runs its per-frame and late per-frame listeners.
class MonoController : public engine::Component {
 protected:
  void Update() override;
  void LateUpdate() override;
};

}  // namespace City
