// Keeping Bullet and the transforms in step: syncing moves and edits in, stepping, writing bodies back.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletConvert.h"
#include "engine/physics/detail/PhysicsScene.h"
#include "engine/rendering/Mesh.h"

namespace engine::physics_detail {

void PhysicsScene::Sync() {
  // Transforms do not change while a sync runs: a parent's scale holds for all of it.
  scaleParent_ = nullptr;
  // Only the transforms that told us they moved; bodies before colliders, as a full pass would.
  std::vector<Watched*> batch;
  batch.swap(moved_);
  for (Watched* w : batch) {
    w->queued = false;
    if (w->body && w->transform->changeVersion() != w->body->seenVersion) OnBodyMoved(w->body);
  }
  for (Watched* w : batch)
    for (ColliderProxy* c : w->colliders)
      if (w->transform->changeVersion() != c->seenVersion) OnColliderMoved(c);
  for (ColliderProxy* c : meshColliders_) {
    ColliderShape desc = c->owner->shape();
    uint32_t version = desc.mesh ? desc.mesh->version() : 0;
    if (desc.mesh != c->builtMesh || version != c->builtMeshVersion) MarkDirty(c);
  }
  ProcessDirty();
}

void PhysicsScene::Watch(const Transform* t, BodyProxy* b, ColliderProxy* c) {
  std::unique_ptr<Watched>& w = watched_[t];
  if (!w) {
    w = std::make_unique<Watched>();
    w->transform = t;
    t->SetPoseWatcher(this, w.get());
  }
  if (b) w->body = b;
  if (c) w->colliders.push_back(c);
}

void PhysicsScene::Unwatch(const Transform* t, BodyProxy* b, ColliderProxy* c) {
  auto it = watched_.find(t);
  if (it == watched_.end()) return;
  Watched* w = it->second.get();
  if (b && w->body == b) w->body = nullptr;
  if (c) w->colliders.erase(std::remove(w->colliders.begin(), w->colliders.end(), c), w->colliders.end());
  if (w->body || !w->colliders.empty()) return;
  if (w->queued) moved_.erase(std::remove(moved_.begin(), moved_.end(), w), moved_.end());
  t->SetPoseWatcher(nullptr, nullptr);
  watched_.erase(it);
}

void PhysicsScene::PoseMayHaveChanged(void* note) {
  auto* w = static_cast<Watched*>(note);
  if (w->queued) return;
  w->queued = true;
  moved_.push_back(w);
}

void PhysicsScene::ProcessDirty() {
  // Rebuilding a collider may queue its body; a body rebuild never queues colliders.
  while (!dirtyColliders_.empty()) {
    std::vector<ColliderProxy*> batch;
    batch.swap(dirtyColliders_);
    for (ColliderProxy* c : batch) {
      c->dirty = false;
      Unplace(c);
      c->trigger = c->owner->isTrigger();
      BuildColliderShape(c);
      c->body = ResolveBody(c->owner);
      Place(c);
      c->seenVersion = c->transform->changeVersion();
    }
  }
  std::vector<BodyProxy*> bodies;
  bodies.swap(dirtyBodies_);
  for (BodyProxy* b : bodies)
    if (b->dirty) RebuildBody(b);
}

void PhysicsScene::OnBodyMoved(BodyProxy* b) {
  const Transform* t = b->transform;
  b->seenVersion = t->changeVersion();
  // Set by hand: a teleport, for kinematic bodies too (no sweep, no velocity).
  btTransform pose = MakePose(t->position(), t->rotation()) * Offset(b->comOffset);
  btRigidBody* rb = b->body.get();
  rb->setWorldTransform(pose);
  rb->setInterpolationWorldTransform(pose);
  // Kinematic bodies too: what it now touches must be looked at.
  rb->activate(true);
  if (b->inWorld) world_->updateSingleAabb(rb);
  RefreshRiders(b);
}

void PhysicsScene::OnColliderMoved(ColliderProxy* c) {
  const Transform* t = c->transform;
  c->seenVersion = t->changeVersion();
  if (c->isChild() && t == c->body->transform) {
    // A compound child on its body's own object moves with the body (and stays its collider): only a new scale
    // changes it.
    if (SyncedLossyScale(t) != c->builtScale) MarkDirty(c);
    return;
  }
  if (t->lossyScale() != c->builtScale || ResolveBody(c->owner) != c->body) {
    MarkDirty(c);
    return;
  }
  if (!c->built.shape) return;
  btTransform pose = ColliderPose(c);
  if (!c->body) {
    if (!c->object) return;
    btVector3 mn0, mx0;
    bool wake = !c->trigger && c->inWorld;
    if (wake) c->object->getCollisionShape()->getAabb(c->object->getWorldTransform(), mn0, mx0);
    c->object->setWorldTransform(pose);
    c->object->setInterpolationWorldTransform(pose);
    if (c->inWorld) world_->updateSingleAabb(c->object.get());
    if (wake) {
      // Bodies asleep where the static collider was or now is must notice.
      btVector3 mn1, mx1;
      c->object->getCollisionShape()->getAabb(pose, mn1, mx1);
      mn0.setMin(mn1);
      mx0.setMax(mx1);
      WakeAround(mn0, mx0);
    }
  } else if (c->object) {
    c->local = c->body->body->getWorldTransform().inverse() * pose;
    c->object->setWorldTransform(pose);
    c->object->setInterpolationWorldTransform(pose);
    if (c->inWorld) world_->updateSingleAabb(c->object.get());
  } else {
    const Transform* bt = c->body->transform;
    btTransform local = MakePose(bt->position(), bt->rotation()).inverse() * pose;
    if (!SamePose(local, c->local)) MarkDirty(c->body);
  }
}

Vector3 PhysicsScene::SyncedLossyScale(const Transform* t) {
  // As Transform::lossyScale works it out, with the parent's part kept for the colliders that follow (walkers
  // come a path's worth at a time).
  const Transform* parent = t->parent();
  if (!parent) return t->localScale();
  if (parent != scaleParent_) {
    scaleParent_ = parent;
    parentScale_ = parent->lossyScale();
  }
  return Vector3::Scale(parentScale_, t->localScale());
}

void PhysicsScene::RequestMove(BodyProxy* b, const btTransform& objectPose) {
  if (!b->hasMoveTarget) moveRequests_.push_back(b);
  b->hasMoveTarget = true;
  b->moveTarget = objectPose;
}

void PhysicsScene::ApplyMoveTargets() {
  for (BodyProxy* b : moveRequests_) {
    b->hasMoveTarget = false;
    btRigidBody* rb = b->body.get();
    btTransform pose = b->moveTarget * Offset(b->comOffset);
    rb->setWorldTransform(pose);
    if (b->owner->isKinematic()) {
      // The interpolation pose stays where the body was: Bullet derives the sweep's velocity from the two.
      rb->activate(true);
      b->movedByTarget = true;
    } else {
      rb->setInterpolationWorldTransform(pose);
      rb->activate(true);
      b->movedByTarget = true;
    }
    if (b->inWorld) world_->updateSingleAabb(rb);
  }
  moveRequests_.clear();
}

void PhysicsScene::UpdateDamping(float dt) {
  if (dt <= 0 || std::fabs(dt - dampingDt_) < 1e-7f) return;
  dampingDt_ = dt;
  for (auto& b : bodies_) ApplyBodySettings(b.get());
}

void PhysicsScene::Step(float dt) {
  Sync();
  // The step refreshes every moving body's box itself.
  for (BodyProxy* b : staleAabbs_) b->aabbStale = false;
  staleAabbs_.clear();
  ApplyMoveTargets();
  UpdateDamping(dt);
  // What a dynamic body moved at before the step, for its contacts (a kinematic one's own velocity is read).
  for (auto& b : bodies_) {
    if (b->kinematic) continue;
    btRigidBody* rb = b->body.get();
    if (!rb->isActive()) continue;
    b->preStepVelocity = rb->getLinearVelocity();
    b->preStepAngularVelocity = rb->getAngularVelocity();
  }
  // Exactly one internal step of dt: the engine's fixed step is the only clock.
  world_->stepSimulation(dt, 0, dt);
  ++stepCount_;
  WriteBack();
}

void PhysicsScene::WriteBody(BodyProxy* b) {
  Transform* t = b->transform;
  btTransform pose = ObjectPose(b);
  t->SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
  b->seenVersion = t->changeVersion();
  const btTransform& bodyPose = b->body->getWorldTransform();
  for (ColliderProxy* c : b->members) {
    if (c->object) {
      btTransform p = bodyPose * c->local;
      c->object->setWorldTransform(p);
      c->object->setInterpolationWorldTransform(p);
      if (c->inWorld) world_->updateSingleAabb(c->object.get());
    }
    // Their transforms moved with the body's; nothing to sync back in.
    c->seenVersion = c->transform->changeVersion();
  }
}

void PhysicsScene::WriteBack() {
  for (auto& bp : bodies_) {
    BodyProxy* b = bp.get();
    if (!b->inWorld) continue;
    if (b->kinematic) {
      if (b->movedByTarget) WriteBody(b);
      b->movedByTarget = false;
      continue;
    }
    b->movedByTarget = false;
    bool awake = b->body->getActivationState() != ISLAND_SLEEPING;
    // A body that fell asleep in this step still moved during it.
    if (awake || b->wasAwake) {
      WriteBody(b);
      if (!b->aabbStale) staleAabbs_.push_back(b);
      b->aabbStale = true;
    }
    b->wasAwake = awake;
  }
}

void PhysicsScene::RefreshAabbsForQuery(int layerMask) {
  Sync();
  // Bullet refreshes the broadphase before a step; queries after the step need the poses it ended with. Only
  // boxes on layers the query looks at: bodies falling away on an ignored layer cost it nothing.
  for (size_t i = 0; i < staleAabbs_.size();) {
    BodyProxy* b = staleAabbs_[i];
    const btBroadphaseProxy* handle = b->body->getBroadphaseHandle();
    if (b->inWorld && handle && !(handle->m_collisionFilterGroup & layerMask)) {
      ++i;
      continue;
    }
    if (b->inWorld) world_->updateSingleAabb(b->body.get());
    b->aabbStale = false;
    staleAabbs_[i] = staleAabbs_.back();
    staleAabbs_.pop_back();
  }
}

bool PhysicsScene::ColliderAabb(const ColliderProxy* c, btVector3& mn, btVector3& mx) const {
  if (!c->built.shape) return false;
  btTransform pose;
  if (c->object) {
    pose = c->object->getWorldTransform();
  } else if (c->body && c->childIndex >= 0) {
    pose = c->body->body->getWorldTransform() * c->body->compound->getChildTransform(c->childIndex);
  } else {
    pose = ColliderPose(c);
  }
  c->built.shape->getAabb(pose, mn, mx);
  btVector3 inset(c->built.boundsInset, c->built.boundsInset, c->built.boundsInset);
  mn += inset;
  mx -= inset;
  return true;
}

}  // namespace engine::physics_detail
