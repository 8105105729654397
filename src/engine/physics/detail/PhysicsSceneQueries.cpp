// Scene queries: sphere overlap and ray casts, filtered per collider by layer and trigger flag.
#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletConvert.h"
#include "engine/physics/detail/PhysicsScene.h"

namespace engine::physics_detail {

namespace {

bool ObjectMayMatch(const btBroadphaseProxy* proxy, int layerMask, bool hitTriggers) {
  if (!(proxy->m_collisionFilterGroup & layerMask)) return false;
  auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  return hitTriggers || !(o->getUserIndex() & kTriggerObject);
}

bool ColliderMatches(const ColliderProxy* c, int layerMask, bool hitTriggers) {
  return c && (layerMask & static_cast<int>(1u << (c->layer & 31))) && (hitTriggers || !c->trigger);
}

// The collider a result is about: the nearest wrapper up the chain whose shape belongs to a collider (compound
// children and triangle meshes hand out inner wrappers).
ColliderProxy* WrappedCollider(const btCollisionObjectWrapper* w) {
  for (; w; w = w->m_parent)
    if (auto* c = static_cast<ColliderProxy*>(w->getCollisionShape()->getUserPointer())) return c;
  return nullptr;
}

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* probe = nullptr;
  int layerMask = 0;
  bool hitTriggers = true;
  std::vector<ColliderProxy*> found;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return ObjectMayMatch(proxy, layerMask, hitTriggers);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    if (cp.getDistance() > 0) return 0;
    const btCollisionObjectWrapper* other = w0->getCollisionObject() == probe ? w1 : w0;
    ColliderProxy* c = WrappedCollider(other);
    if (ColliderMatches(c, layerMask, hitTriggers)) found.push_back(c);
    return 0;
  }
};

// Objects of the matching layers whose boxes meet a box.
struct CandidateCallback : btBroadphaseAabbCallback {
  int layerMask = 0;
  bool hitTriggers = true;
  std::vector<btCollisionObject*> objects;
  bool process(const btBroadphaseProxy* proxy) override {
    if (ObjectMayMatch(proxy, layerMask, hitTriggers))
      objects.push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
    return true;
  }
};

// Where an object's box stands against a sphere: wholly inside it, clear of it, or across its surface.
enum class BoxVsSphere { Inside, Outside, Across };
BoxVsSphere Classify(const btVector3& mn, const btVector3& mx, const btVector3& c, btScalar r) {
  btVector3 nearest = c, farthest;
  nearest.setMax(mn);
  nearest.setMin(mx);
  if ((nearest - c).length2() > r * r) return BoxVsSphere::Outside;
  for (int i = 0; i < 3; ++i) farthest[i] = std::max(c[i] - mn[i], mx[i] - c[i]);
  return farthest.length2() <= r * r ? BoxVsSphere::Inside : BoxVsSphere::Across;
}

struct RayCallback : btCollisionWorld::RayResultCallback {
  int layerMask = 0;
  bool hitTriggers = true;
  bool all = false;
  struct Hit {
    ColliderProxy* collider;
    btScalar fraction;
    btVector3 normal;
  };
  std::vector<Hit> hits;  // one per collider; the closest only when !all

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return ObjectMayMatch(proxy, layerMask, hitTriggers);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderProxy* c = ColliderOf(r.m_collisionObject, child);
    // Not ours to report: leave the ray as long as it was.
    if (!ColliderMatches(c, layerMask, hitTriggers)) return m_closestHitFraction;
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (!all) {
      if (r.m_hitFraction < m_closestHitFraction) {
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        hits.assign(1, Hit{c, r.m_hitFraction, n});
      }
      return m_closestHitFraction;
    }
    m_collisionObject = r.m_collisionObject;
    for (Hit& h : hits) {
      if (h.collider != c) continue;
      if (r.m_hitFraction < h.fraction) h = Hit{c, r.m_hitFraction, n};
      return m_closestHitFraction;
    }
    hits.push_back(Hit{c, r.m_hitFraction, n});
    return m_closestHitFraction;
  }
};

}  // namespace

std::vector<Collider*> PhysicsScene::OverlapSphere(Vector3 center, float radius, int layerMask, bool hitTriggers) {
  std::vector<Collider*> out;
  if (!(radius >= 0) || !std::isfinite(radius)) return out;
  RefreshAabbsForQuery(layerMask);
  btSphereShape sphere(std::max(radius, 1e-4f));
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(MakePose(center, Quaternion::identity()));
  OverlapCallback cb;
  cb.probe = &probe;
  cb.layerMask = layerMask;
  cb.hitTriggers = hitTriggers;
  // A shape whose (margin-widened) box lies inside the sphere overlaps it and one whose box misses the sphere
  // does not: only the boxes across the surface need the exact test. A large sphere over a field of small
  // obstacles then costs a box test each.
  CandidateCallback candidates;
  candidates.layerMask = layerMask;
  candidates.hitTriggers = hitTriggers;
  btVector3 c = ToBt(center), extent(radius, radius, radius);
  broadphase_->aabbTest(c - extent, c + extent, candidates);
  for (btCollisionObject* o : candidates.objects) {
    const btBroadphaseProxy* proxy = o->getBroadphaseHandle();
    switch (Classify(proxy->m_aabbMin, proxy->m_aabbMax, c, radius)) {
      case BoxVsSphere::Outside:
        break;
      case BoxVsSphere::Inside:
        if (o->getUserIndex() & kBodyObject) {
          for (ColliderProxy* child : static_cast<const BodyProxy*>(o->getUserPointer())->children)
            if (ColliderMatches(child, layerMask, hitTriggers)) cb.found.push_back(child);
        } else if (auto* own = static_cast<ColliderProxy*>(o->getUserPointer());
                   ColliderMatches(own, layerMask, hitTriggers)) {
          cb.found.push_back(own);
        }
        break;
      case BoxVsSphere::Across:
        world_->contactPairTest(&probe, o, cb);
        break;
    }
  }
  std::sort(cb.found.begin(), cb.found.end(), [](const ColliderProxy* a, const ColliderProxy* b) {
    return a->owner->GetInstanceID() < b->owner->GetInstanceID();
  });
  cb.found.erase(std::unique(cb.found.begin(), cb.found.end()), cb.found.end());
  out.reserve(cb.found.size());
  for (ColliderProxy* c : cb.found) out.push_back(c->owner);
  return out;
}

std::vector<RaycastHit> PhysicsScene::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                              bool hitTriggers, bool all) {
  std::vector<RaycastHit> out;
  Vector3 dir = direction.normalized();
  if (dir.sqrMagnitude() == 0 || !(maxDistance > 0)) return out;
  RefreshAabbsForQuery(layerMask);
  // An endless ray is cut at the far side of everything in the world, to keep the hit fraction precise.
  btVector3 mn, mx;
  broadphase_->getBroadphaseAabb(mn, mx);
  btVector3 o = ToBt(origin);
  float reach = 0;
  for (int i = 0; i < 8; ++i) {
    btVector3 corner(i & 1 ? mx.x() : mn.x(), i & 2 ? mx.y() : mn.y(), i & 4 ? mx.z() : mn.z());
    reach = std::max(reach, (corner - o).length());
  }
  float length = std::min(maxDistance, reach + 1.0f);
  btVector3 to = o + ToBt(dir) * length;
  RayCallback cb;
  cb.layerMask = layerMask;
  cb.hitTriggers = hitTriggers;
  cb.all = all;
  cb.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  world_->rayTest(o, to, cb);
  std::sort(cb.hits.begin(), cb.hits.end(), [](const RayCallback::Hit& a, const RayCallback::Hit& b) {
    if (a.fraction != b.fraction) return a.fraction < b.fraction;
    return a.collider->owner->GetInstanceID() < b.collider->owner->GetInstanceID();
  });
  for (const RayCallback::Hit& h : cb.hits) {
    RaycastHit hit;
    hit.distance = h.fraction * length;
    hit.point = FromBt(o.lerp(to, h.fraction));
    hit.normal = FromBt(h.normal).normalized();
    hit.collider = h.collider->owner;
    hit.rigidbody = h.collider->body ? h.collider->body->owner : nullptr;
    hit.transform = hit.rigidbody ? hit.rigidbody->transform() : hit.collider->transform();
    out.push_back(hit);
  }
  return out;
}

}  // namespace engine::physics_detail
