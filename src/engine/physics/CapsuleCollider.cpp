/*
 * Keeps the three capsule parameters and hands them over as a ColliderShape. Each setter skips
 * equal values, stores a new one and then calls ShapeChanged, so a rebuild is requested only on a
 * real change. The registered properties name the same setters.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include "engine/scene/ComponentRegistry.h"

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
  if (radius == radius_) return;
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  if (height == height_) return;
  height_ = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
  // Clamping comes before the comparison, so passing 5 twice stores 2 once.
  direction = std::clamp(direction, 0, 2);
  if (direction == direction_) return;
  direction_ = direction;
  ShapeChanged();
}

ColliderShape CapsuleCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Capsule;
  s.radius = radius_;
  s.height = height_;
  s.direction = direction_;
  return s;
}

MAW_COMPONENT(CapsuleCollider) {
  c.Base<Collider>()
      .Property("radius", &CapsuleCollider::radius, &CapsuleCollider::SetRadius)
      .Property("height", &CapsuleCollider::height, &CapsuleCollider::SetHeight)
      .Property("direction", &CapsuleCollider::direction, &CapsuleCollider::SetDirection);
}

}  // namespace engine
