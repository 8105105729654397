#pragma once
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

namespace physics_detail {
struct BodyProxy;
class PhysicsScene;
}  // namespace physics_detail

enum class ForceMode {
  Force,          // mass x distance / time^2, spread over the next step
  Acceleration,   // distance / time^2, spread over the next step, mass ignored
  Impulse,        // mass x distance / time, at once
  VelocityChange  // distance / time, at once, mass ignored
};

// Axis locks, as flags (values as engines number them).
enum RigidbodyConstraints : int {
  RigidbodyConstraintsNone = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
  FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
  FreezeAll = FreezePosition | FreezeRotation,
};

// A simulated body. Its colliders are the enabled colliders on its object and on descendants that have no nearer
// Rigidbody. Dynamic bodies write their pose back to the transform after each fixed step; kinematic ones follow
// their transform (or MovePosition/MoveRotation) and push dynamic bodies; velocities and forces set on them are
// ignored. Angular velocities are radians per second. Any velocity or force the game sets wakes a sleeping body.
// Disabling the component (or its object) takes the body out of the world; it comes back at rest.
class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void SetMass(float mass);
  // Linear and angular drag: velocity shrinks by 1 / (1 + drag x dt) per step.
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  bool isKinematic() const { return isKinematic_; }
  // Switching to dynamic wakes the body with zero velocity; switching to kinematic stops it.
  void SetIsKinematic(bool kinematic);
  int constraints() const { return constraints_; }
  void SetConstraints(int flags);

  Vector3 velocity() const;
  void SetVelocity(Vector3 v);
  Vector3 angularVelocity() const;
  void SetAngularVelocity(Vector3 w);
  // Velocity of the body at a world point (linear plus the rotation's share).
  Vector3 GetPointVelocity(Vector3 worldPoint) const;

  // Local point the body turns about; computed from the colliders until set.
  Vector3 centerOfMass() const;
  void SetCenterOfMass(Vector3 localPoint);
  void ResetCenterOfMass();
  Vector3 worldCenterOfMass() const;

  // Pose of the body's object as the physics sees it.
  Vector3 position() const;
  Quaternion rotation() const;
  // Teleports (the transform moves at once).
  void SetPosition(Vector3 p);
  void SetRotation(Quaternion q);
  // Moves within the next fixed step: a kinematic body sweeps there and pushes what it meets; a dynamic one is
  // placed there. The transform follows after the step.
  void MovePosition(Vector3 p);
  void MoveRotation(Quaternion q);

  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode = ForceMode::Force);
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class physics_detail::PhysicsScene;
  bool dynamicInWorld() const;

  physics_detail::BodyProxy* proxy_ = nullptr;
  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  int constraints_ = RigidbodyConstraintsNone;
  bool customCenterOfMass_ = false;
  Vector3 centerOfMass_;
  // Kept while the body is not in the physics world; applied when it enters.
  Vector3 velocity_;
  Vector3 angularVelocity_;
};

}  // namespace engine
