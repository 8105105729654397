#include "engine/physics/detail/ContactTracker.h"

#include <algorithm>
#include <iterator>

#include "engine/physics/Collider.h"
#include "engine/physics/detail/Proxies.h"

namespace engine::physics_detail {

namespace {

// Solid pairs count as touching within this gap (Bullet keeps points a little beyond contact); triggers only
// when they actually overlap.
constexpr float kSolidTouch = 0.01f;

btVector3 PointVelocity(const ColliderProxy* c, const btVector3& p) {
  if (!c->body) return btVector3(0, 0, 0);
  const BodyProxy* b = c->body;
  const btRigidBody* rb = b->body.get();
  // Dynamic bodies: as they came into the step, before the solver resolved the contact.
  bool kinematic = rb->isKinematicObject();
  btVector3 v = kinematic ? rb->getLinearVelocity() : b->preStepVelocity;
  btVector3 w = kinematic ? rb->getAngularVelocity() : b->preStepAngularVelocity;
  return v + w.cross(p - rb->getCenterOfMassPosition());
}

bool Awake(const ColliderProxy* c) {
  if (!c->body) return false;
  const btRigidBody* rb = c->body->body.get();
  return !rb->isKinematicObject() && rb->isActive();
}

// Not looked at by the narrow phase this step: a sleeping body's collider, or a static solid.
bool Dormant(const ColliderProxy* c) {
  if (c->body) return !c->body->body->isActive();
  return !c->trigger;
}

uint64_t KeyOf(const ColliderProxy* a, const ColliderProxy* b) {
  return (static_cast<uint64_t>(a->serial) << 32) | b->serial;
}

struct Order {
  bool operator()(const PairEvent& x, const PairEvent& y) const {
    bool ex = x.type == PairEvent::Exit, ey = y.type == PairEvent::Exit;
    if (ex != ey) return ex;
    return x.key < y.key;
  }
};

}  // namespace

void ContactTracker::Collect(btDispatcher& dispatcher, uint32_t step, std::vector<PairEvent>& out) {
  lastPair_ = nullptr;
  int count = dispatcher.getNumManifolds();
  for (int i = 0; i < count; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    int points = m->getNumContacts();
    if (points == 0) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    // Nothing awake on either side: Bullet left the manifold as it was, and so is the pair (see below).
    if (!o0->isActive() && !o1->isActive()) continue;
    // Only compounds (bodies) tell their collider per point; otherwise the whole manifold is one pair.
    bool perPoint = ((o0->getUserIndex() | o1->getUserIndex()) & kBodyObject) != 0;
    ColliderProxy* c0 = perPoint ? nullptr : ColliderOf(o0, -1);
    ColliderProxy* c1 = perPoint ? nullptr : ColliderOf(o1, -1);
    for (int j = 0; j < points; ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      if (perPoint) {
        c0 = ColliderOf(o0, pt.m_index0);
        c1 = ColliderOf(o1, pt.m_index1);
      }
      if (!c0 || !c1 || c0 == c1) continue;
      Touch(c0, c1, pt, step, out);
    }
  }
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    TrackedPair& p = it->second;
    bool heard = p.announcedA || p.announcedB;
    if (p.seen == step) {
      // Contacts between bodies at rest say nothing new: no Stay while neither side is awake (triggers keep
      // reporting every step).
      if (heard && !p.trigger && !Awake(p.a) && !Awake(p.b)) {
        ++it;
        continue;
      }
      PairEvent e;
      e.type = heard ? PairEvent::Stay : PairEvent::Enter;
      e.trigger = p.trigger;
      e.key = it->first;
      out.push_back(std::move(e));
      ++it;
      continue;
    }
    // A pair of sleeping (or static) sides is not looked at by the narrow phase: it still touches.
    if (Dormant(p.a) && Dormant(p.b)) {
      ++it;
      continue;
    }
    if (heard) out.push_back(MakeExit(it->first, p));
    auto next = std::next(it);
    Forget(it);
    it = next;
  }
  // Exits first, then by pair, so the order never depends on hashing.
  std::sort(out.begin(), out.end(), Order());
}

void ContactTracker::Touch(ColliderProxy* c0, ColliderProxy* c1, const btManifoldPoint& pt, uint32_t step,
                           std::vector<PairEvent>& out) {
  bool trigger = c0->trigger || c1->trigger;
  if (pt.getDistance() > (trigger ? 0.0f : kSolidTouch)) return;
  // Bullet's normal points from body 1 to body 0.
  btVector3 normal = pt.m_normalWorldOnB;
  if (c0->serial > c1->serial) {
    std::swap(c0, c1);
    normal = -normal;
  }
  uint64_t key = KeyOf(c0, c1);
  bool inserted = false;
  if (key != lastKey_ || !lastPair_) {
    auto [it, added] = pairs_.try_emplace(key);
    inserted = added;
    lastKey_ = key;
    lastPair_ = &it->second;
  }
  TrackedPair& p = *lastPair_;
  if (inserted) {
    p.a = c0;
    p.b = c1;
    p.trigger = trigger;
    ++c0->pairCount;
    ++c1->pairCount;
  } else if (p.trigger != trigger) {
    // The pair turned from a contact into a trigger overlap (or back): the old kind ends here.
    if (p.announcedA || p.announcedB) out.push_back(MakeExit(key, p));
    p.trigger = trigger;
    p.announcedA = p.announcedB = false;
    p.seen = 0;
  }
  btVector3 mid = (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f;
  if (p.seen != step) {
    p.seen = step;
    p.contacts.clear();
    p.relativeVelocity = PointVelocity(c1, mid) - PointVelocity(c0, mid);
  }
  if (!trigger) p.contacts.push_back(TrackedPair::Contact{mid, normal, pt.getDistance()});
}

PairEvent ContactTracker::MakeExit(uint64_t key, const TrackedPair& p) {
  PairEvent e;
  e.type = PairEvent::Exit;
  e.trigger = p.trigger;
  e.key = key;
  e.a = p.a->owner;
  e.b = p.b->owner;
  e.toA = p.announcedA;
  e.toB = p.announcedB;
  return e;
}

void ContactTracker::Forget(std::unordered_map<uint64_t, TrackedPair>::iterator it) {
  --it->second.a->pairCount;
  --it->second.b->pairCount;
  pairs_.erase(it);
}

void ContactTracker::OnColliderRemoved(ColliderProxy* c) {
  if (c->pairCount <= 0) return;
  std::vector<uint64_t> keys;
  for (auto& [key, p] : pairs_)
    if (p.a == c || p.b == c) keys.push_back(key);
  std::sort(keys.begin(), keys.end());
  for (uint64_t key : keys) {
    auto it = pairs_.find(key);
    TrackedPair& p = it->second;
    bool leavingIsA = p.a == c;
    if (queueExits_ && (leavingIsA ? p.announcedB : p.announcedA)) {
      PairEvent e;
      e.type = PairEvent::Exit;
      e.trigger = p.trigger;
      e.forced = true;
      e.key = key;
      e.a = c->owner;
      e.b = leavingIsA ? p.b->owner : p.a->owner;
      pending_.push_back(std::move(e));
    }
    Forget(it);
  }
}

TrackedPair* ContactTracker::Find(const PairEvent& e) {
  auto it = pairs_.find(e.key);
  if (it == pairs_.end() || it->second.trigger != e.trigger) return nullptr;
  return &it->second;
}

std::vector<PairEvent> ContactTracker::TakePending() {
  std::vector<PairEvent> out;
  out.swap(pending_);
  return out;
}

std::vector<PairEvent> ContactTracker::TakePendingFor(const Collider* leaving) {
  std::vector<PairEvent> out;
  auto split = std::stable_partition(pending_.begin(), pending_.end(),
                                     [leaving](const PairEvent& e) { return e.a.get() != leaving; });
  std::move(split, pending_.end(), std::back_inserter(out));
  pending_.erase(split, pending_.end());
  return out;
}

}  // namespace engine::physics_detail
