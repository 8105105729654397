#pragma once
// Private to the physics module: which collider pairs touch, step by step, and the events that follow.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Ref.h"

namespace engine {
class Collider;
}

namespace engine::physics_detail {

struct ColliderProxy;

// A tracked pair, kept as (lower serial, higher serial). Contacts are this step's, for contact pairs only.
struct TrackedPair {
  struct Contact {
    btVector3 point;
    btVector3 normal;  // from b towards a
    float distance;
  };
  ColliderProxy* a = nullptr;
  ColliderProxy* b = nullptr;
  bool trigger = false;
  bool announcedA = false, announcedB = false;  // the side heard the Enter
  uint32_t seen = 0;
  btVector3 relativeVelocity{0, 0, 0};  // of b relative to a, before the step
  std::vector<Contact> contacts;
};

struct PairEvent {
  enum Type : uint8_t { Enter = 0, Stay = 1, Exit = 2 };
  Type type = Enter;
  bool trigger = false;
  // An Exit because `a` left the world (disabled, deactivated, destroyed): only `b` hears it.
  bool forced = false;
  bool toA = true, toB = true;  // exits: the sides that heard the Enter
  uint64_t key = 0;
  // Exits only (their pair is gone): the two colliders. Enter and Stay find theirs through the key.
  Ref<Collider> a, b;
};

class ContactTracker {
 public:
  // Reads the dispatcher's contact manifolds after a step and lists this step's events in a fixed order.
  void Collect(btDispatcher& dispatcher, uint32_t step, std::vector<PairEvent>& out);
  // The collider leaves the world: its pairs end, and those the game heard of queue a forced Exit.
  void OnColliderRemoved(ColliderProxy* c);
  void SetQueueExits(bool queue) { queueExits_ = queue; }

  // The pair of an Enter or Stay event while it is still tracked (nothing left the world since), else null.
  TrackedPair* Find(const PairEvent& e);

  std::vector<PairEvent> TakePending();
  std::vector<PairEvent> TakePendingFor(const Collider* leaving);

 private:
  void Touch(ColliderProxy* c0, ColliderProxy* c1, const btManifoldPoint& pt, uint32_t step,
             std::vector<PairEvent>& out);
  static PairEvent MakeExit(uint64_t key, const TrackedPair& p);
  void Forget(std::unordered_map<uint64_t, TrackedPair>::iterator it);

  std::unordered_map<uint64_t, TrackedPair> pairs_;
  std::vector<PairEvent> pending_;
  bool queueExits_ = true;
  // The pair of the previous contact point: points of one manifold mostly belong to the same pair.
  uint64_t lastKey_ = 0;
  TrackedPair* lastPair_ = nullptr;
};

}  // namespace engine::physics_detail
