#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

namespace engine {

class Mesh;
class PhysicsWorld;
class Rigidbody;
namespace physics_detail {
struct ColliderProxy;
class PhysicsScene;
}  // namespace physics_detail

// The shape a collider stands for, in its own object's space before scale.
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule, Mesh };
  Kind kind = Kind::Box;
  Vector3 size{1, 1, 1};  // box
  float radius = 0.5f;    // sphere, capsule
  float height = 2.0f;    // capsule, caps included
  int direction = 1;      // capsule axis: 0 X, 1 Y, 2 Z
  const Mesh* mesh = nullptr;
  bool convex = false;
};

// Base of every collider. A collider belongs to the nearest enabled Rigidbody on its object or above it; without
// one it is static (and still follows its transform when moved). Size follows the transform's lossy scale.
// Disabled colliders (or colliders on inactive objects) take no part in physics, queries or callbacks.
class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  // Offset of the shape in the object's local space (scaled with it).
  Vector3 center() const { return center_; }
  void SetCenter(Vector3 center);

  // World-space box around the collider; empty (zero size at the origin) while it is not in the physics world.
  Bounds bounds() const;
  // The body this collider moves with, or null when it is static.
  Rigidbody* attachedRigidbody() const;

  virtual ColliderShape shape() const = 0;

 protected:
  Collider();
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // Size parameters changed: the physics shape is rebuilt before the next step or query.
  void ShapeChanged();

 private:
  friend class physics_detail::PhysicsScene;
  friend class PhysicsWorld;
  physics_detail::ColliderProxy* proxy_ = nullptr;
  bool isTrigger_ = false;
  Vector3 center_;
};

}  // namespace engine
