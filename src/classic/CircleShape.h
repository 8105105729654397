#pragma once
#include <memory>

#include "engine/core/Component.h"

namespace engine {
class Template;
}

namespace classic {

// Lays MaxNum copies of a template out on a circle of the given radius around this object, at its first frame.
class CircleShape : public engine::Component {
 public:
  CircleShape() { DisableFrameHooks(); }

  std::shared_ptr<engine::Template> prefab;
  int MaxNum = 0;
  float radius = 1;

 protected:
  void Start() override;
};

}  // namespace classic
