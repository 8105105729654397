#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

namespace classic {

// An obstacle of a level layout: its kind, its body, and the hole size it needs. At creation the body's centre
// of mass moves to the child "RigPos" and the size is read from the Obstacles row of the kind.
class ObstaclesBase : public engine::Component {
 public:
  // What _bodySize reads when the kind has no Obstacles row: larger than any hole, so it is never captured.
  static constexpr int kUncapturable = 1 << 30;

  ObstaclesBase() { DisableFrameHooks(); }

  int _index = 0;
  engine::Ref<engine::Rigidbody> _rigidbody;
  engine::Ref<engine::Transform> RigPos;
  int _bodySize = 0;

 protected:
  void Awake() override;
};

}  // namespace classic
