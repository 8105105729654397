#pragma once
// Private to the physics module: what the physics world keeps for each collider and body.
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/detail/ShapeBuilder.h"

namespace engine {
class Collider;
class Rigidbody;
class Transform;
}  // namespace engine

namespace engine::physics_detail {

class PhysicsScene;
struct BodyProxy;

// Bits kept in btCollisionObject::getUserIndex(); the user pointer is the ColliderProxy, or the BodyProxy for
// a body's own object.
enum ObjectFlags : int {
  kTriggerObject = 1,  // a trigger collider's object
  kOnBody = 2,         // belongs to a Rigidbody (its object, or a collider riding on it)
  kDynamicBody = 4,    // the object of a non-kinematic body
  kBodyObject = 8,     // the body's own object: a compound of its solid colliders
};

struct ColliderProxy {
  Collider* owner = nullptr;
  const Transform* transform = nullptr;  // the owner's, cached: read on every sync
  PhysicsScene* scene = nullptr;
  uint32_t serial = 0;
  size_t index = 0;  // in the scene's collider list
  int layer = 0;
  bool trigger = false;
  BuiltShape built;
  Vector3 builtScale{1, 1, 1};
  const void* builtMesh = nullptr;
  uint32_t builtMeshVersion = 0;

  // Attachment: static (no body, own object), compound child (body, no object) or rider (body and own object:
  // triggers and concave meshes moving with the body).
  BodyProxy* body = nullptr;
  int childIndex = -1;
  std::unique_ptr<btCollisionObject> object;
  bool inWorld = false;
  btTransform local = btTransform::getIdentity();  // child: in the body object's frame; rider: in the body frame

  uint32_t seenVersion = 0;
  bool dirty = false;  // queued for a rebuild of shape and placement
  int pairCount = 0;   // tracked contact pairs involving it
  bool warnedConcave = false;

  bool isChild() const { return body != nullptr && !object; }
};

struct BodyProxy {
  Rigidbody* owner = nullptr;
  Transform* transform = nullptr;
  PhysicsScene* scene = nullptr;
  uint32_t serial = 0;
  size_t index = 0;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  std::vector<ColliderProxy*> members;   // every collider attached to it
  std::vector<ColliderProxy*> children;  // compound children, by child index
  btVector3 comOffset{0, 0, 0};          // centre of mass in the object's (unscaled) frame
  btVector3 localInertia{1, 1, 1};
  bool inWorld = false;
  bool dirty = false;
  bool kinematic = false;  // the owner's flag as the body was last set up (read on every step)
  uint32_t seenVersion = 0;
  bool wasAwake = true;
  bool aabbStale = false;  // in the scene's staleAabbs_

  bool hasMoveTarget = false;
  btTransform moveTarget = btTransform::getIdentity();  // of the object, not the centre of mass
  bool movedByTarget = false;                           // a kinematic move happened in this step

  btVector3 preStepVelocity{0, 0, 0};
  btVector3 preStepAngularVelocity{0, 0, 0};
};

// The collider behind a Bullet object: its user pointer, or for a body's own object the compound child at
// childIndex (null when the index names none).
inline ColliderProxy* ColliderOf(const btCollisionObject* o, int childIndex) {
  if (o->getUserIndex() & kBodyObject) {
    auto* b = static_cast<const BodyProxy*>(o->getUserPointer());
    if (childIndex >= 0 && childIndex < static_cast<int>(b->children.size()))
      return b->children[static_cast<size_t>(childIndex)];
    return nullptr;
  }
  return static_cast<ColliderProxy*>(o->getUserPointer());
}

}  // namespace engine::physics_detail
