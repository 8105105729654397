/*
 * Ties a collider component to the physics scene: enabling registers it, disabling removes it, and
 * setters mark its proxy dirty. proxy_ can be null, so it must be tested before use. Changes made
 * without a proxy simply stay in the fields, where shape() and the getters read them.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletConvert.h"
#include "engine/physics/detail/PhysicsScene.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

Collider::Collider() { DisableFrameHooks(); }

Collider::~Collider() = default;

void Collider::OnEnable() { PhysicsWorld::Get().scene().AddCollider(this); }

void Collider::OnDisable() { PhysicsWorld::Get().scene().RemoveCollider(this); }

// The system is looked up and may be null, in which case there is nothing to flush.
void Collider::OnDestroy() {
  // Exits still owed to the other side of a pair must go out while this collider exists.
  if (PhysicsWorld* w = Engine::current().FindSystem<PhysicsWorld>()) w->FlushExits(this);
}

void Collider::ShapeChanged() {
  if (proxy_) proxy_->scene->MarkDirty(proxy_);
}

void Collider::SetIsTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

void Collider::SetCenter(Vector3 center) {
  if (center_.x == center.x && center_.y == center.y && center_.z == center.z) return;
  center_ = center;
  ShapeChanged();
}

Bounds Collider::bounds() const {
  if (!proxy_) return Bounds();
  // Sync comes first so pending changes reach the box; proxy_ is tested again in case the call
  // cleared it.
  proxy_->scene->Sync();
  if (!proxy_) return Bounds();
  btVector3 mn, mx;
  if (!proxy_->scene->ColliderAabb(proxy_, mn, mx)) return Bounds();
  Bounds b;
  b.SetMinMax(physics_detail::FromBt(mn), physics_detail::FromBt(mx));
  return b;
}

Rigidbody* Collider::attachedRigidbody() const {
  // With a proxy, the physics side decides the body; the hierarchy search serves only colliders
  // without one.
  if (proxy_) return proxy_->body ? proxy_->body->owner : nullptr;
  return GetComponentInParent<Rigidbody>();
}

MAW_COMPONENT(Collider) {
  c.NoFactory()
      .Property("isTrigger", &Collider::isTrigger, &Collider::SetIsTrigger)
      .Property("center", &Collider::center, &Collider::SetCenter);
}

}  // namespace engine
