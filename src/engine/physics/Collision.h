#pragma once
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class PhysicsWorld;
class Rigidbody;
class Transform;

// One point of a contact, as seen by the receiving collider: the normal points away from the other collider,
// towards this one; separation is negative while the two overlap.
struct ContactPoint {
  Vector3 point;
  Vector3 normal;
  float separation = 0.0f;
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

// What OnCollisionEnter/Stay/Exit receive: the other side of the contact. Valid for the span of the call only.
class Collision {
 public:
  Collision() = default;
  Collision(Collider* other, Vector3 relativeVelocity, std::vector<ContactPoint> contacts);

  Collider* collider() const { return collider_; }
  GameObject* gameObject() const { return gameObject_; }
  // The other collider's body, or null for a static collider.
  Rigidbody* rigidbody() const { return rigidbody_; }
  // The other body's transform, or the other collider's when it has no body.
  Transform* transform() const { return transform_; }
  // Velocity of the other side relative to this one at the contact, taken before the step resolved it.
  Vector3 relativeVelocity() const { return relativeVelocity_; }
  const std::vector<ContactPoint>& contacts() const { return contacts_; }
  int contactCount() const { return static_cast<int>(contacts_.size()); }
  const ContactPoint& GetContact(int index) const { return contacts_.at(static_cast<size_t>(index)); }

 private:
  friend class PhysicsWorld;
  Collider* collider_ = nullptr;
  GameObject* gameObject_ = nullptr;
  Rigidbody* rigidbody_ = nullptr;
  Transform* transform_ = nullptr;
  Vector3 relativeVelocity_;
  std::vector<ContactPoint> contacts_;
};

}  // namespace engine
