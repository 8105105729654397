/*
 * Runs the physics scene once per fixed step and turns the pair events its tracker reports into
 * hook calls on components. An event passes from Deliver, which picks the sides to tell, through
 * DeliverSide, which picks the objects and builds the Collision, to SendToObject, which calls each
 * listening component. Hooks may destroy objects, components or pairs, so each stage holds guarded
 * references or looks things up again after a call. The unloading flag mutes exits from a scene
 * change until input is next sampled.
 */
#include "engine/physics/PhysicsWorld.h"

#include <exception>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/detail/BulletConvert.h"
#include "engine/physics/detail/PhysicsScene.h"

namespace engine {

using physics_detail::PairEvent;

namespace {

// Indexed by the event type in CallTrigger, so the order must match the values of PairEvent's
// Enter, Stay and Exit; the collision names below follow the same rule.
constexpr const char* kTriggerHooks[] = {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"};
constexpr const char* kCollisionHooks[] = {"OnCollisionEnter", "OnCollisionStay", "OnCollisionExit"};

// The guard is tested before c is touched, because a hook may destroy its own component and then
// throw.
void LogHookError(const Ref<Component>& guard, Component* c, const char* hook, const std::exception& e) {
  std::string where = guard ? c->typeName() + " on '" + c->gameObject()->path() + "'" : "a destroyed component";
  Debug::LogError(std::string("Exception in ") + hook + " of " + where + ": " + e.what());
}

}  // namespace

PhysicsWorld::PhysicsWorld() : scene_(std::make_unique<physics_detail::PhysicsScene>()) {}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Get() { return Engine::current().GetSystem<PhysicsWorld>(); }

LayerCollisionMatrix& PhysicsWorld::matrix() { return scene_->matrix(); }

// Ends the quiet period begun by OnSceneUnloading; without it the tracker would go on dropping
// exits.
void PhysicsWorld::OnInputSampled() {
  if (!unloading_) return;
  unloading_ = false;
  scene_->tracker().SetQueueExits(true);
}

void PhysicsWorld::OnSceneUnloading() {
  // Objects going with the scene end their contacts quietly, as a scene change does in engines.
  unloading_ = true;
  scene_->tracker().SetQueueExits(false);
  // Exits queued before the unload are taken and discarded too, so none reaches a hook later.
  scene_->tracker().TakePending();
}

void PhysicsWorld::OnLayerChanged(GameObject& obj) { scene_->LayerChanged(obj); }

void PhysicsWorld::OnFixedStep(float fixedDeltaTime) {
  scene_->Step(fixedDeltaTime);
  // Waiting exits go out before the events of this step are collected, so hooks hear of ended
  // contacts first.
  DeliverPending();
  std::vector<PairEvent> events;
  scene_->tracker().Collect(*scene_->world().getDispatcher(), scene_->stepCount(), events);
  for (const PairEvent& e : events) Deliver(e);
}

void PhysicsWorld::DeliverPending() {
  for (const PairEvent& e : scene_->tracker().TakePending()) Deliver(e);
}

// The events are taken from the tracker even while unloading, so they are dropped rather than left
// queued for a collider about to go.
void PhysicsWorld::FlushExits(Collider* collider) {
  auto events = scene_->tracker().TakePendingFor(collider);
  if (unloading_) return;
  for (const PairEvent& e : events) Deliver(e);
}

void PhysicsWorld::Deliver(const PairEvent& e) {
  auto& tracker = scene_->tracker();
  if (e.type == PairEvent::Exit) {
    Collider* a = e.a.get();
    Collider* b = e.b.get();
    if (!a || !b) return;
    // A forced exit tells b alone, whatever toA and toB say; a is the side passed as the other
    // collider.
    if (e.forced) {
      if (b->proxy_) DeliverSide(b, a, e, nullptr, true);
      return;
    }
    if (e.toA && a->proxy_) DeliverSide(a, b, e, nullptr, false);
    // The references are tested again because the hooks run for a may have destroyed either
    // collider.
    if (e.toB && e.a && e.b && b->proxy_) DeliverSide(b, a, e, nullptr, true);
    return;
  }
  // A collider may have left the world while earlier events were delivered: then its pairs are over.
  physics_detail::TrackedPair* p = tracker.Find(e);
  if (!p) return;
  // Marked before the hooks run, since afterwards the pair may no longer exist to be marked.
  if (e.type == PairEvent::Enter) p->announcedA = true;
  DeliverSide(p->a->owner, p->b->owner, e, p, false);
  // Looked up afresh: the hooks on the first side may have ended the pair, which would leave the
  // old pointer dangling.
  p = tracker.Find(e);
  if (!p) return;
  if (e.type == PairEvent::Enter) p->announcedB = true;
  DeliverSide(p->b->owner, p->a->owner, e, p, true);
}

// Tells one side of a pair about the other. Exits pass a null pair, so their Collision has no
// contact points.
void PhysicsWorld::DeliverSide(Collider* self, Collider* other, const PairEvent& e,
                               const physics_detail::TrackedPair* pair, bool fromB) {
  // The collider's object, then its body's object when that is another one.
  GameObject* first = self->gameObject();
  GameObject* bodyObject = self->proxy_ && self->proxy_->body ? self->proxy_->body->owner->gameObject() : nullptr;
  bool toFirst = MayListen(first);
  bool toSecond = bodyObject && bodyObject != first && MayListen(bodyObject);
  if (!toFirst && !toSecond) return;
  // Held as a reference because hooks on the first object may destroy the body's object before its
  // turn.
  Ref<GameObject> second(toSecond ? bodyObject : nullptr);
  Ref<Collider> otherAlive(other);
  if (e.trigger) {
    if (toFirst) SendToObject(first, e.type, true, otherAlive, nullptr);
    if (second) SendToObject(second.get(), e.type, true, otherAlive, nullptr);
    return;
  }
  // Built before any hook runs: the pair may be gone once they have.
  Collision collision;
  // Borrows the capacity of scratch_ to avoid allocating per contact. While hooks run the member
  // holds another vector, so a nested delivery, as through FlushExits, cannot overwrite these
  // contacts.
  collision.contacts_.swap(scratch_);
  collision.contacts_.clear();
  Vector3 relative;
  if (pair) {
    // The pair stores its vectors as a sees them, so b gets them negated: a normal of (0, 1, 0)
    // for a reads (0, -1, 0) for b. The separation is the same for both.
    float sign = fromB ? -1.0f : 1.0f;
    relative = physics_detail::FromBt(pair->relativeVelocity) * sign;
    for (const auto& c : pair->contacts) {
      collision.contacts_.push_back(ContactPoint{physics_detail::FromBt(c.point),
                                                 physics_detail::FromBt(c.normal) * sign, c.distance, self, other});
    }
  }
  collision.collider_ = other;
  collision.gameObject_ = other->gameObject();
  collision.rigidbody_ = other->attachedRigidbody();
  collision.transform_ = collision.rigidbody_ ? collision.rigidbody_->transform() : other->transform();
  collision.relativeVelocity_ = relative;
  if (toFirst) SendToObject(first, e.type, false, otherAlive, &collision);
  if (second) SendToObject(second.get(), e.type, false, otherAlive, &collision);
  scratch_.swap(collision.contacts_);
}

// Engine components that never take physics callbacks; objects holding only these are skipped.
bool PhysicsWorld::IsSilent(const Component* c) {
  // By the type's identity, not its name (a name comparison per type on every contact): a type told apart wrongly
  // would only be called with the hooks it does not override.
  if (c == c->gameObject()->transform()) return true;
  // typeid gives the exact dynamic type, so a class derived from one of these is not silent and
  // still gets its hooks.
  const std::type_info* t = &typeid(*c);
  return t == &typeid(Rigidbody) ||
         t == &typeid(BoxCollider) || t == &typeid(SphereCollider) || t == &typeid(CapsuleCollider) ||
         t == &typeid(MeshCollider);
}

bool PhysicsWorld::MayListen(const GameObject* go) {
  for (Component* c : go->components())
    if (c->isActiveAndEnabled() && !IsSilent(c)) return true;
  return false;
}

void PhysicsWorld::SendToObject(GameObject* go, int type, bool trigger, const Ref<Collider>& other,
                                const Collision* collision) {
  // The shared token outlives the object, so its alive flag can still be read after a hook has
  // destroyed go.
  std::shared_ptr<LifeToken> life = go->lifeToken();
  // By index: hooks may add or remove components, or destroy the object (checked before every call).
  for (size_t i = 0; life->alive && i < go->components().size(); ++i) {
    // Stops once a hook has destroyed the other collider, since the remaining components would be
    // handed a dead one.
    if (!other) return;
    Component* c = go->components()[i];
    if (!c->isActiveAndEnabled() || IsSilent(c)) continue;
    if (trigger)
      CallTrigger(c, type, other.get());
    else
      CallCollision(c, type, *collision);
  }
}

// A standard exception is logged here instead of passed on, so one failing hook does not keep the
// remaining components from their calls.
void PhysicsWorld::CallTrigger(Component* c, int type, Collider* other) {
  Ref<Component> guard(c);
  try {
    switch (type) {
      case PairEvent::Enter: c->OnTriggerEnter(other); break;
      case PairEvent::Stay: c->OnTriggerStay(other); break;
      default: c->OnTriggerExit(other); break;
    }
  } catch (const std::exception& e) {
    LogHookError(guard, c, kTriggerHooks[type], e);
  }
}

void PhysicsWorld::CallCollision(Component* c, int type, const Collision& collision) {
  Ref<Component> guard(c);
  try {
    switch (type) {
      case PairEvent::Enter: c->OnCollisionEnter(collision); break;
      case PairEvent::Stay: c->OnCollisionStay(collision); break;
      default: c->OnCollisionExit(collision); break;
    }
  } catch (const std::exception& e) {
    LogHookError(guard, c, kCollisionHooks[type], e);
  }
}

}  // namespace engine
