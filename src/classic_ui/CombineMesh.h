#pragma once
#include "engine/core/Component.h"

namespace classic {

// Merges the meshes of its children into one mesh on its own object (world-space vertices, one sub-mesh and
// material per part) before its first frame, then hides the parts.
class CombineMesh : public engine::Component {
 public:
  CombineMesh() { DisableFrameHooks(); }

 protected:
  void Start() override;
};

}  // namespace classic
