/*
 * Fills a collision record from the other collider; a null one leaves the object pointers null but
 * keeps velocity and contacts.
 */
#include "engine/physics/Collision.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collision::Collision(Collider* other, Vector3 relativeVelocity, std::vector<ContactPoint> contacts)
    : collider_(other), relativeVelocity_(relativeVelocity), contacts_(std::move(contacts)) {
  if (!other) return;
  gameObject_ = other->gameObject();
  rigidbody_ = other->attachedRigidbody();
  // Needs rigidbody_ set first.
  transform_ = rigidbody_ ? rigidbody_->transform() : other->transform();
}

}  // namespace engine
