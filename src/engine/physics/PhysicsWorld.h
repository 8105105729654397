#pragma once
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"

namespace engine {

class Collider;
class Component;
class GameObject;
class LayerCollisionMatrix;
namespace physics_detail {
class PhysicsScene;
struct PairEvent;
struct TrackedPair;
}  // namespace physics_detail

// The engine's physics service: steps the simulation exactly once per fixed step (no substeps of its own),
// writes dynamic bodies back to their transforms, then delivers trigger and contact callbacks.
//
// Callback rules: a pair reports only if at least one side has a Rigidbody (kinematic counts). Trigger events
// (OnTrigger*) come for a trigger against any collider, triggers included; contact events (OnCollision*) need a
// non-kinematic body on one side. Both go to the enabled, active components of each collider's object and of
// its body's object when that is another one; the layer matrix filters both. Trigger Stay comes every fixed step
// while the pair overlaps; contact Stay pauses while neither side is awake (bodies at rest against each other or
// against static colliders), as engines do. A collider that is disabled, deactivated or destroyed while touching
// something gives the other side its Exit: on the next step, or at once when it is destroyed first, so the other
// collider is never a destroyed one. Colliders of one body never report against each other. Objects going with
// a scene change end their contacts without callbacks.
class PhysicsWorld final : public EngineSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  // The current engine's physics world (created on first use).
  static PhysicsWorld& Get();

  int order() const override { return -100; }
  void OnInputSampled() override;
  void OnFixedStep(float fixedDeltaTime) override;
  void OnLayerChanged(GameObject& obj) override;
  void OnSceneUnloading() override;

  physics_detail::PhysicsScene& scene() { return *scene_; }
  LayerCollisionMatrix& matrix();

  // Delivers the Exit callbacks waiting for this collider now (it is about to be destroyed).
  void FlushExits(Collider* collider);

 private:
  void DeliverPending();
  void Deliver(const physics_detail::PairEvent& e);
  void DeliverSide(Collider* self, Collider* other, const physics_detail::PairEvent& e,
                   const physics_detail::TrackedPair* pair, bool fromB);
  static bool IsSilent(const Component* c);
  static bool MayListen(const GameObject* go);
  static void CallTrigger(Component* c, int type, Collider* other);
  static void CallCollision(Component* c, int type, const Collision& collision);
  static void SendToObject(GameObject* go, int type, bool trigger, const Ref<Collider>& other,
                           const Collision* collision);

  std::unique_ptr<physics_detail::PhysicsScene> scene_;
  bool unloading_ = false;
  std::vector<ContactPoint> scratch_;  // contact storage handed from one Collision to the next
};

}  // namespace engine
