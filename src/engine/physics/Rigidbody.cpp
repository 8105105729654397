/*
 * Keeps a body's settings in plain fields and mirrors them into a Bullet body while the component
 * is in the physics world. A null proxy_ means it is outside: setters then only store, and getters
 * answer from the fields or the transform. Inside, changed settings go to the scene, which applies
 * them, marks the body dirty or rebuilds it. Velocities are read from and written to Bullet
 * directly. Forces, Sleep and WakeUp act only on a dynamic body in the world, and are otherwise
 * ignored.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/BulletConvert.h"
#include "engine/physics/detail/PhysicsScene.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

using physics_detail::FromBt;
using physics_detail::ToBt;

Rigidbody::Rigidbody() { DisableFrameHooks(); }

Rigidbody::~Rigidbody() = default;

void Rigidbody::OnEnable() { PhysicsWorld::Get().scene().AddBody(this); }

void Rigidbody::OnDisable() {
  PhysicsWorld::Get().scene().RemoveBody(this);
  // Back in the world later, it starts at rest.
  velocity_ = Vector3::zero();
  angularVelocity_ = Vector3::zero();
}

bool Rigidbody::dynamicInWorld() const { return proxy_ && !isKinematic_; }

void Rigidbody::SetMass(float mass) {
  // Zero or negative input becomes 1e-7, because Bullet takes a mass of zero to mean a static
  // body.
  mass = std::max(mass, 1e-7f);
  if (mass == mass_) return;
  // Kept for the ratio below: going from mass 2 to 6 multiplies the local inertia by 3.
  float old = mass_;
  mass_ = mass;
  if (!proxy_) return;
  // Inertia grows with mass; the shape's distribution stays.
  proxy_->localInertia *= mass / std::max(old, 1e-7f);
  proxy_->scene->ApplyBodySettings(proxy_);
}

void Rigidbody::SetDrag(float drag) {
  // Negative drag would speed the body up, so it counts as 0.
  drag_ = std::max(drag, 0.0f);
  if (proxy_) proxy_->scene->ApplyBodySettings(proxy_);
}

void Rigidbody::SetAngularDrag(float drag) {
  angularDrag_ = std::max(drag, 0.0f);
  if (proxy_) proxy_->scene->ApplyBodySettings(proxy_);
}

void Rigidbody::SetUseGravity(bool use) {
  if (use == useGravity_) return;
  useGravity_ = use;
  if (!proxy_) return;
  proxy_->scene->ApplyBodySettings(proxy_);
  // Bullet does not move a sleeping body, so without waking it a resting body would not react to
  // the change.
  if (!isKinematic_) proxy_->body->activate(true);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  if (kinematic == isKinematic_) return;
  isKinematic_ = kinematic;
  velocity_ = Vector3::zero();
  angularVelocity_ = Vector3::zero();
  if (!proxy_) return;
  btRigidBody* rb = proxy_->body.get();
  // Speed and forces gathered in the old mode must not carry over into the new one.
  rb->setLinearVelocity(btVector3(0, 0, 0));
  rb->setAngularVelocity(btVector3(0, 0, 0));
  rb->clearForces();
  // At once, so that a force or velocity set right after acts on the body as it now is.
  proxy_->scene->RebuildBody(proxy_);
}

void Rigidbody::SetConstraints(int flags) {
  // Keeps only the six axis flags (mask 126): 5 becomes 4, which is FreezePositionY.
  constraints_ = flags & FreezeAll;
  if (proxy_) proxy_->scene->ApplyBodySettings(proxy_);
}

Vector3 Rigidbody::velocity() const {
  return proxy_ ? FromBt(proxy_->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(Vector3 v) {
  if (!proxy_) {
    velocity_ = v;
    return;
  }
  if (isKinematic_) return;
  // The linear factor scales each axis, so a locked one stays still: (3, 5, 0) with factor (1, 0,
  // 1) gives (3, 0, 0).
  proxy_->body->setLinearVelocity(ToBt(v) * proxy_->body->getLinearFactor());
  proxy_->body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
  return proxy_ ? FromBt(proxy_->body->getAngularVelocity()) : angularVelocity_;
}

// Follows SetVelocity: stored while outside the world, ignored for a kinematic body, otherwise
// scaled by the angular factor.
void Rigidbody::SetAngularVelocity(Vector3 w) {
  if (!proxy_) {
    angularVelocity_ = w;
    return;
  }
  if (isKinematic_) return;
  proxy_->body->setAngularVelocity(ToBt(w) * proxy_->body->getAngularFactor());
  proxy_->body->activate(true);
}

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
  if (!proxy_) return velocity_ + Vector3::Cross(angularVelocity_, worldPoint - worldCenterOfMass());
  btRigidBody* rb = proxy_->body.get();
  // Bullet wants the offset from the centre of mass in world axes. With velocity (1, 0, 0), spin
  // (0, 0, 2) and offset (1, 0, 0) the result is (1, 2, 0).
  return FromBt(rb->getVelocityInLocalPoint(ToBt(worldPoint) - rb->getCenterOfMassPosition()));
}

Vector3 Rigidbody::centerOfMass() const {
  if (customCenterOfMass_ || !proxy_) return centerOfMass_;
  // Brings pending shape and transform changes in first, so the offset is current; proxy_ is
  // tested again afterwards before it is used.
  proxy_->scene->Sync();
  if (!proxy_) return centerOfMass_;
  Vector3 s = transform()->lossyScale();
  Vector3 com = FromBt(proxy_->comOffset);
  // The offset includes the object's scale, so it is divided out per axis: 3 at scale 2 gives 1.5.
  // An axis with scale 0 gives 0 instead of a division by zero.
  return {s.x != 0 ? com.x / s.x : 0, s.y != 0 ? com.y / s.y : 0, s.z != 0 ? com.z / s.z : 0};
}

void Rigidbody::SetCenterOfMass(Vector3 localPoint) {
  customCenterOfMass_ = true;
  centerOfMass_ = localPoint;
  // Only marks the body; centerOfMass() and worldCenterOfMass() sync the scene before they read
  // from it.
  if (proxy_) proxy_->scene->MarkDirty(proxy_);
}

void Rigidbody::ResetCenterOfMass() {
  customCenterOfMass_ = false;
  centerOfMass_ = Vector3::zero();
  if (proxy_) proxy_->scene->MarkDirty(proxy_);
}

Vector3 Rigidbody::worldCenterOfMass() const {
  if (!proxy_) return transform()->TransformPoint(centerOfMass_);
  proxy_->scene->Sync();
  if (!proxy_) return transform()->TransformPoint(centerOfMass_);
  return FromBt(proxy_->body->getCenterOfMassPosition());
}

Vector3 Rigidbody::position() const {
  if (!proxy_) return transform()->position();
  // Bullet places a body at its centre of mass, so the object's own pose has to come from the
  // scene.
  return FromBt(proxy_->scene->ObjectPose(proxy_).getOrigin());
}

Quaternion Rigidbody::rotation() const {
  if (!proxy_) return transform()->rotation();
  return FromBt(proxy_->scene->ObjectPose(proxy_).getRotation());
}

// Writes only the transform; the body takes the new pose when the scene syncs.
void Rigidbody::SetPosition(Vector3 p) { transform()->SetPosition(p); }

void Rigidbody::SetRotation(Quaternion q) { transform()->SetRotation(q); }

void Rigidbody::MovePosition(Vector3 p) {
  if (!proxy_) {
    transform()->SetPosition(p);
    return;
  }
  // Starts from a target already requested, so MoveRotation followed by MovePosition in one step
  // keeps both. Otherwise the current pose supplies the rotation.
  btTransform target = proxy_->hasMoveTarget ? proxy_->moveTarget : proxy_->scene->ObjectPose(proxy_);
  target.setOrigin(ToBt(p));
  proxy_->scene->RequestMove(proxy_, target);
}

void Rigidbody::MoveRotation(Quaternion q) {
  if (!proxy_) {
    transform()->SetRotation(q);
    return;
  }
  // The counterpart of MovePosition: a position already requested is kept and only the rotation is
  // replaced.
  btTransform target = proxy_->hasMoveTarget ? proxy_->moveTarget : proxy_->scene->ObjectPose(proxy_);
  target.setRotation(ToBt(q.normalized()));
  proxy_->scene->RequestMove(proxy_, target);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  if (!dynamicInWorld()) return;
  btRigidBody* rb = proxy_->body.get();
  btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force: rb->applyCentralForce(f); break;
    // Bullet divides by mass when it steps, so multiplying first cancels it: acceleration 2 on
    // mass 4 is applied as force 8.
    case ForceMode::Acceleration: rb->applyCentralForce(f * mass_); break;
    case ForceMode::Impulse: rb->applyCentralImpulse(f); break;
    // Added straight to the velocity, so the linear factor is applied by hand to keep locked axes
    // still.
    case ForceMode::VelocityChange: rb->setLinearVelocity(rb->getLinearVelocity() + f * rb->getLinearFactor()); break;
  }
  rb->activate(true);
}

void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode) { AddForce(rotation() * force, mode); }

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode) {
  if (!dynamicInWorld()) return;
  btRigidBody* rb = proxy_->body.get();
  // Bullet takes the point as an offset from the centre of mass; a force off that centre also
  // turns the body.
  btVector3 rel = ToBt(worldPoint) - rb->getCenterOfMassPosition();
  btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force: rb->applyForce(f, rel); break;
    case ForceMode::Acceleration: rb->applyForce(f * mass_, rel); break;
    case ForceMode::Impulse: rb->applyImpulse(f, rel); break;
    // As an impulse scaled by mass it changes the linear velocity by f on free axes, and still
    // adds spin when the point is off centre.
    case ForceMode::VelocityChange: rb->applyImpulse(f * mass_, rel); break;
  }
  rb->activate(true);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
  if (!dynamicInWorld()) return;
  btRigidBody* rb = proxy_->body.get();
  btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::Force: rb->applyTorque(t); break;
    case ForceMode::Impulse: rb->applyTorqueImpulse(t); break;
    case ForceMode::Acceleration: {
      // Mass ignored: an angular acceleration, turned into a torque through the body's inertia.
      btMatrix3x3 basis = rb->getWorldTransform().getBasis();
      // The inertia is given along the body's own axes, so the vector is turned into them, scaled,
      // and turned back. For an unrotated body with inertia (1, 2, 1), (0, 3, 0) becomes the
      // torque (0, 6, 0).
      btVector3 local = basis.transpose() * t;
      const btVector3& inertia = proxy_->localInertia;
      rb->applyTorque(basis * btVector3(local.x() * inertia.x(), local.y() * inertia.y(), local.z() * inertia.z()));
      break;
    }
    case ForceMode::VelocityChange:
      rb->setAngularVelocity(rb->getAngularVelocity() + t * rb->getAngularFactor());
      break;
  }
  rb->activate(true);
}

void Rigidbody::Sleep() {
  if (!dynamicInWorld()) return;
  btRigidBody* rb = proxy_->body.get();
  // Motion and forces are cleared before the state changes, so the body does not resume its old
  // movement when woken.
  rb->setLinearVelocity(btVector3(0, 0, 0));
  rb->setAngularVelocity(btVector3(0, 0, 0));
  rb->clearForces();
  rb->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (dynamicInWorld()) proxy_->body->activate(true);
}

bool Rigidbody::IsSleeping() const {
  // A body outside the world counts as not sleeping.
  if (!proxy_) return false;
  return proxy_->body->getActivationState() == ISLAND_SLEEPING;
}

// Values set by name go through the setters, so their clamps and masks hold for them too.
// Velocities and the centre of mass are not registered.
MAW_COMPONENT(Rigidbody) {
  c.Property("mass", &Rigidbody::mass, &Rigidbody::SetMass)
      .Property("drag", &Rigidbody::drag, &Rigidbody::SetDrag)
      .Property("angularDrag", &Rigidbody::angularDrag, &Rigidbody::SetAngularDrag)
      .Property("useGravity", &Rigidbody::useGravity, &Rigidbody::SetUseGravity)
      .Property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::SetIsKinematic)
      .Property("constraints", &Rigidbody::constraints, &Rigidbody::SetConstraints);
}

}  // namespace engine
