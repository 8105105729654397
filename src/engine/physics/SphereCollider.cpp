/*
 * Describes a sphere collider by its unscaled radius; PhysicsScene reads it through shape() and
 * passes the transform's scale separately.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/scene/ComponentRegistry.h"

namespace engine {

void SphereCollider::SetRadius(float radius) {
  if (radius == radius_) return;
  radius_ = radius;
  // Comes after the store, so shape() already returns the new radius if called from here.
  ShapeChanged();
}

ColliderShape SphereCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Sphere;
  s.radius = radius_;
  return s;
}

MAW_COMPONENT(SphereCollider) {
  c.Base<Collider>().Property("radius", &SphereCollider::radius, &SphereCollider::SetRadius);
}

}  // namespace engine
