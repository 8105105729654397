// Scene queries: sphere overlap and ray casts, filtered per collider by layer and trigger flag.
#include <algorithm>
#include <cmath>
#include <optional>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletConvert.h"
#include "engine/physics/detail/PhysicsScene.h"

namespace engine::physics_detail {

namespace {

// Coarse test of a whole Bullet object: its filter group is read as a layer mask. Passing means
// only "may", because a body's compound can hold several colliders, so callers put each collider
// through ColliderMatches afterwards.
bool ObjectMayMatch(const btBroadphaseProxy* proxy, int layerMask, bool hitTriggers) {
  if (!(proxy->m_collisionFilterGroup & layerMask)) return false;
  auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  return hitTriggers || !(o->getUserIndex() & kTriggerObject);
}

// Exact test of one collider; a null one never matches. The & 31 keeps the shift in range, and 1u
// lets layer 31 use the top bit. Layer 5 gives 32, so a mask of 40 (bits 3 and 5) accepts it.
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
  explicit OverlapCallback(std::vector<ColliderProxy*>& into) : found(into) {}
  const btCollisionObject* probe = nullptr;
  int layerMask = 0;
  bool hitTriggers = true;
  std::vector<ColliderProxy*>& found;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return ObjectMayMatch(proxy, layerMask, hitTriggers);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    // Bullet can report points that are still a gap apart; only touching (zero) or penetrating
    // (negative) ones count as overlap.
    if (cp.getDistance() > 0) return 0;
    // The probe may arrive on either side of the pair, so it is recognised by address.
    const btCollisionObjectWrapper* other = w0->getCollisionObject() == probe ? w1 : w0;
    ColliderProxy* c = WrappedCollider(other);
    // One collider can be pushed once per contact point; OverlapSphere removes the repeats at the
    // end.
    if (ColliderMatches(c, layerMask, hitTriggers)) found.push_back(c);
    return 0;
  }
};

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
    // For a compound, Bullet passes the index of the child that was hit in m_triangleIndex;
    // without local shape info there is no index and -1 is used.
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderProxy* c = ColliderOf(r.m_collisionObject, child);
    // Not ours to report: leave the ray as long as it was.
    if (!ColliderMatches(c, layerMask, hitTriggers)) return m_closestHitFraction;
    // Only the rotation is applied, since a normal is a direction and must not be shifted by the
    // object's position.
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Shortening m_closestHitFraction lets Bullet skip whatever lies farther along the ray. With
    // the strict comparison, the first of two equally close hits stays.
    if (!all) {
      if (r.m_hitFraction < m_closestHitFraction) {
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        hits.assign(1, Hit{c, r.m_hitFraction, n});
      }
      return m_closestHitFraction;
    }
    // When collecting all hits the closest fraction is never lowered, so the ray keeps its full
    // length and colliders behind the first are still reported.
    m_collisionObject = r.m_collisionObject;
    for (Hit& h : hits) {
      if (h.collider != c) continue;
      // A mesh can report several triangles: hits at 0.6 and then 0.4 on the same collider leave
      // one entry, at 0.4.
      if (r.m_hitFraction < h.fraction) h = Hit{c, r.m_hitFraction, n};
      return m_closestHitFraction;
    }
    hits.push_back(Hit{c, r.m_hitFraction, n});
    return m_closestHitFraction;
  }
};

// Objects whose boxes meet a box, as the broadphase finds them.
struct BoxCandidates : btBroadphaseAabbCallback {
  explicit BoxCandidates(std::vector<const btCollisionObject*>& into) : objects(into) {}
  int layerMask = 0;
  bool hitTriggers = true;
  std::vector<const btCollisionObject*>& objects;
  bool process(const btBroadphaseProxy* proxy) override {
    if (ObjectMayMatch(proxy, layerMask, hitTriggers))
      objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return true;
  }
};

// Whether a box, sphere or capsule at the pose meets the sphere (touching counts); none for other shapes, which
// the narrow phase decides. The shapes' margins lie inside their extents, so the closed forms match it.
std::optional<bool> TouchesSphere(const btCollisionShape* shape, const btTransform& pose, const btVector3& centre,
                                  btScalar r) {
  // In the shape's own frame the box is axis-aligned and the capsule lies along one axis; a rigid
  // pose leaves distances unchanged.
  btVector3 p = pose.invXform(centre);
  switch (shape->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      btVector3 h = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
      // Clamping gives the box point nearest the centre. With half extents of 1, a centre at (3,
      // 0, 0) clamps to (1, 0, 0): squared distance 4, so a radius of 2 just touches. A centre
      // inside the box clamps to itself, distance 0, and always hits.
      btVector3 q(std::clamp(p.x(), -h.x(), h.x()), std::clamp(p.y(), -h.y(), h.y()), std::clamp(p.z(), -h.z(), h.z()));
      return (p - q).length2() <= r * r;
    }
    case SPHERE_SHAPE_PROXYTYPE: {
      btScalar reach = r + static_cast<const btSphereShape*>(shape)->getRadius();
      return p.length2() <= reach * reach;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      auto* capsule = static_cast<const btCapsuleShape*>(shape);
      int axis = capsule->getUpAxis();
      btVector3 q(0, 0, 0);  // the nearest point of the axis segment
      q[axis] = std::clamp(p[axis], -capsule->getHalfHeight(), capsule->getHalfHeight());
      btScalar reach = r + capsule->getRadius();
      return (p - q).length2() <= reach * reach;
    }
    default:
      return std::nullopt;
  }
}

}  // namespace

std::vector<Collider*> PhysicsScene::OverlapSphere(Vector3 center, float radius, int layerMask, bool hitTriggers) {
  std::vector<Collider*> out;
  // Written as a negation so that NaN is rejected too. A radius of zero passes and is raised to a
  // tiny sphere below, which makes it a point test.
  if (!(radius >= 0) || !std::isfinite(radius)) return out;
  // Must come before the broadphase test: it syncs pending edits and updates boxes left behind by
  // the last step, without which candidates would be picked at old poses.
  RefreshAabbsForQuery(layerMask);
  btScalar r = std::max(radius, 1e-4f);
  btVector3 c = ToBt(center);
  // The lists are the scene's, kept from query to query (no user code runs inside one).
  queryObjects_.clear();
  queryFound_.clear();
  BoxCandidates near(queryObjects_);
  near.layerMask = layerMask;
  near.hitTriggers = hitTriggers;
  broadphase_->aabbTest(c - btVector3(r, r, r), c + btVector3(r, r, r), near);

  // Boxes, spheres and capsules by their closed forms; whatever else the narrow phase decides, object by object.
  btSphereShape sphere(r);
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(MakePose(center, Quaternion::identity()));
  OverlapCallback cb(queryFound_);
  cb.probe = &probe;
  cb.layerMask = layerMask;
  cb.hitTriggers = hitTriggers;
  for (const btCollisionObject* o : near.objects) {
    // Set when at least one matching shape has no closed form. The whole object then goes through
    // the narrow phase, which may find again children already accepted here.
    bool narrow = false;
    auto test = [&](ColliderProxy* proxy, const btCollisionShape* shape, const btTransform& pose) {
      if (!ColliderMatches(proxy, layerMask, hitTriggers) || !shape) return;
      std::optional<bool> hit = TouchesSphere(shape, pose, c, r);
      if (!hit) narrow = true;
      else if (*hit) cb.found.push_back(proxy);
    };
    if (o->getUserIndex() & kBodyObject) {
      // The proxy's children and the compound's child shapes are read by the same index, so both
      // lists must keep the same order.
      auto* b = static_cast<const BodyProxy*>(o->getUserPointer());
      for (size_t i = 0; i < b->children.size(); ++i)
        test(b->children[i], b->compound->getChildShape(static_cast<int>(i)),
             o->getWorldTransform() * b->compound->getChildTransform(static_cast<int>(i)));
    } else {
      test(static_cast<ColliderProxy*>(o->getUserPointer()), o->getCollisionShape(), o->getWorldTransform());
    }
    if (narrow) world_->contactPairTest(&probe, const_cast<btCollisionObject*>(o), cb);
  }
  // Sorting by instance ID puts repeats next to each other, as std::unique needs, and makes the
  // result independent of the order in which the broadphase found the objects.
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
  // A zero direction, or a distance that is zero, negative or NaN, finds nothing; an infinite
  // distance is allowed and cut below.
  if (dir.sqrMagnitude() == 0 || !(maxDistance > 0)) return out;
  RefreshAabbsForQuery(layerMask);
  // An endless ray is cut at the far side of everything in the world, to keep the hit fraction precise.
  btVector3 mn, mx;
  broadphase_->getBroadphaseAabb(mn, mx);
  btVector3 o = ToBt(origin);
  float reach = 0;
  // The bits of i choose the corner: 5 takes max x, min y, max z. From the middle of a world box
  // spanning -10 to 10 on each axis, the farthest corner is about 17.3 away, so an endless ray
  // becomes about 18.3 long.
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
  // Triangles facing away from the ray are ignored, and convex shapes are tested with Bullet's GJK
  // convex cast.
  cb.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  world_->rayTest(o, to, cb);
  // Hits were collected in the order Bullet met them; equal fractions fall back to the instance ID
  // so that ties come out in a fixed order.
  std::sort(cb.hits.begin(), cb.hits.end(), [](const RayCallback::Hit& a, const RayCallback::Hit& b) {
    if (a.fraction != b.fraction) return a.fraction < b.fraction;
    return a.collider->owner->GetInstanceID() < b.collider->owner->GetInstanceID();
  });
  for (const RayCallback::Hit& h : cb.hits) {
    RaycastHit hit;
    // Fractions refer to the cut length, not to maxDistance: 0.25 of a ray 20 long is a distance
    // of 5.
    hit.distance = h.fraction * length;
    hit.point = FromBt(o.lerp(to, h.fraction));
    hit.normal = FromBt(h.normal).normalized();
    hit.collider = h.collider->owner;
    hit.rigidbody = h.collider->body ? h.collider->body->owner : nullptr;
    // A collider that belongs to a body reports the body's transform, which may sit on another
    // object than the collider; otherwise its own.
    hit.transform = hit.rigidbody ? hit.rigidbody->transform() : hit.collider->transform();
    out.push_back(hit);
  }
  return out;
}

}  // namespace engine::physics_detail
