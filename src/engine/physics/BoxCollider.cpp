/*
 * Stores a box's size, reports it as a shape and exposes it as a property.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/scene/ComponentRegistry.h"

namespace engine {

void BoxCollider::SetSize(Vector3 size) {
  // Vector3's == would ignore changes under 1e-5, so components are compared exactly.
  if (size.x == size_.x && size.y == size_.y && size.z == size_.z) return;
  size_ = size;
  ShapeChanged();
}

ColliderShape BoxCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Box;
  s.size = size_;
  return s;
}

MAW_COMPONENT(BoxCollider) { c.Base<Collider>().Property("size", &BoxCollider::size, &BoxCollider::SetSize); }

}  // namespace engine
