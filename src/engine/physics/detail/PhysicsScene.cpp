#include "engine/physics/detail/PhysicsScene.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletConvert.h"
#include "engine/rendering/Mesh.h"

namespace engine::physics_detail {

namespace {

ColliderProxy* ProxyOfShape(const btCollisionShape* s) {
  return s ? static_cast<ColliderProxy*>(s->getUserPointer()) : nullptr;
}

// Children of a body's compound carry their own layers; Bullet filters whole objects, so the layer matrix is
// checked again for each child pair here.
bool ChildPairAllowed(const btCollisionShape* s0, const btCollisionShape* s1) {
  const ColliderProxy* a = ProxyOfShape(s0);
  const ColliderProxy* b = ProxyOfShape(s1);
  if (!a || !b) return true;
  return a->scene->matrix().Collides(a->layer, b->layer);
}

BodyProxy* BodyOf(const btCollisionObject* o) {
  if (o->getUserIndex() & kBodyObject) return static_cast<BodyProxy*>(o->getUserPointer());
  auto* c = static_cast<ColliderProxy*>(o->getUserPointer());
  return c ? c->body : nullptr;
}

// Pairs worth a narrow phase: layers that collide, at least one side on a body, and for two solid sides at least
// one dynamic body. Colliders of one body never pair.
class PairFilter : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
      return false;
    auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
    auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
    if (!o0 || !o1) return true;
    int f = o0->getUserIndex() | o1->getUserIndex();
    if (!(f & kOnBody)) return false;
    if (!(f & kTriggerObject) && !(f & kDynamicBody)) return false;
    BodyProxy* b0 = BodyOf(o0);
    return b0 == nullptr || b0 != BodyOf(o1);
  }
};

int LayerBit(int layer) { return static_cast<int>(1u << (layer & 31)); }

// Bullet predicts the motion of every dynamic body each step, asleep or not; with most of a level's obstacles
// at rest that is most of the step. Sleeping bodies have no velocity and are not integrated: skip them.
class Dynamics : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

 protected:
  void predictUnconstraintMotion(btScalar timeStep) override {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); i++) {
      btRigidBody* body = m_nonStaticRigidBodies[i];
      if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
      body->applyDamping(timeStep);
      body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
    }
  }
};

}  // namespace

PhysicsScene::PhysicsScene()
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      filter_(std::make_unique<PairFilter>()),
      placeholder_(std::make_unique<btSphereShape>(0.01f)) {
  world_ = std::make_unique<Dynamics>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
  world_->setGravity(ToBt(gravity_));
  world_->setForceUpdateAllAabbs(false);
  // Pairs are found once per step for everything that moved since, not at each box update: the game moves
  // kinematic bodies and colliders between steps, and queries bring their boxes up to date every time.
  broadphase_->m_deferedcollide = true;
  world_->getPairCache()->setOverlapFilterCallback(filter_.get());
  gCompoundChildShapePairCallback = &ChildPairAllowed;
  gCompoundCompoundChildShapePairCallback = &ChildPairAllowed;
  const ProjectSettings& settings = ProjectSettings::Get();
  matrix_.Load(settings.raw(), settings, "ProjectSettings/physics.json");
}

PhysicsScene::~PhysicsScene() {
  // Components normally leave first; whatever is left is taken out of Bullet before the world goes.
  for (auto& c : colliders_) {
    RemoveObject(c.get());
    if (c->owner) c->owner->proxy_ = nullptr;
  }
  for (auto& b : bodies_) {
    if (b->inWorld) world_->removeRigidBody(b->body.get());
    if (b->owner) b->owner->proxy_ = nullptr;
  }
  // Their transforms live on and must not call back into a world that is gone.
  for (auto& [t, w] : watched_) t->SetPoseWatcher(nullptr, nullptr);
  world_.reset();
}

void PhysicsScene::SetGravity(Vector3 g) {
  gravity_ = g;
  world_->setGravity(ToBt(g));
  for (auto& b : bodies_) {
    if (b->owner->useGravity() && !b->owner->isKinematic()) {
      b->body->setGravity(ToBt(g));
      b->body->activate(true);
    }
  }
}

// ---- attachment -------------------------------------------------------------------------------------------

BodyProxy* PhysicsScene::ResolveBody(const Collider* c) const {
  for (const GameObject* g = c->gameObject(); g; g = g->parentObject()) {
    for (Component* comp : g->components()) {
      if (auto* rb = dynamic_cast<Rigidbody*>(comp); rb && rb->proxy_) return rb->proxy_;
    }
  }
  return nullptr;
}

btTransform PhysicsScene::ColliderPose(const ColliderProxy* c) const {
  const Transform* t = c->transform;
  return MakePose(t->TransformPoint(c->owner->center()), t->rotation());
}

btTransform PhysicsScene::ObjectPose(const BodyProxy* b) const {
  return b->body->getWorldTransform() * Offset(-b->comOffset);
}

void PhysicsScene::BuildColliderShape(ColliderProxy* c) {
  const Transform* t = c->transform;
  ColliderShape desc = c->owner->shape();
  c->builtScale = t->lossyScale();
  c->builtMesh = desc.mesh;
  c->builtMeshVersion = desc.mesh ? desc.mesh->version() : 0;
  c->built = BuildShape(desc, c->builtScale);
  if (c->built.shape) c->built.shape->setUserPointer(c);
}

void PhysicsScene::AddCollider(Collider* owner) {
  if (owner->proxy_) return;
  auto proxy = std::make_unique<ColliderProxy>();
  ColliderProxy* c = proxy.get();
  c->owner = owner;
  c->transform = owner->transform();
  c->scene = this;
  c->serial = nextSerial_++;
  c->index = colliders_.size();
  c->layer = owner->gameObject()->layer();
  c->trigger = owner->isTrigger();
  colliders_.push_back(std::move(proxy));
  owner->proxy_ = c;
  if (owner->shape().kind == ColliderShape::Kind::Mesh) meshColliders_.push_back(c);
  BuildColliderShape(c);
  c->body = ResolveBody(owner);
  Place(c);
  c->seenVersion = owner->transform()->changeVersion();
  Watch(c->transform, nullptr, c);
}

void PhysicsScene::RemoveCollider(Collider* owner) {
  ColliderProxy* c = owner->proxy_;
  if (!c) return;
  tracker_.OnColliderRemoved(c);
  Unplace(c);
  Unwatch(c->transform, nullptr, c);
  owner->proxy_ = nullptr;
  auto drop = [c](auto& list) { list.erase(std::remove(list.begin(), list.end(), c), list.end()); };
  drop(meshColliders_);
  drop(dirtyColliders_);
  size_t i = c->index;
  if (i != colliders_.size() - 1) {
    std::swap(colliders_[i], colliders_.back());
    colliders_[i]->index = i;
  }
  colliders_.pop_back();
}

void PhysicsScene::Place(ColliderProxy* c) {
  c->childIndex = -1;
  BodyProxy* b = c->body;
  // A member even without a shape, so that the body it points at can always let it go.
  if (b) b->members.push_back(c);
  if (!c->built.shape) return;
  if (b && !c->trigger && !c->built.concave) {
    MarkDirty(b);  // joins the compound at the rebuild
    return;
  }
  auto obj = std::make_unique<btCollisionObject>();
  obj->setCollisionShape(c->built.shape.get());
  obj->setUserPointer(c);
  int flags = (c->trigger ? kTriggerObject : 0) | (b ? kOnBody : 0);
  obj->setUserIndex(flags);
  int cf = c->trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
  btTransform pose = ColliderPose(c);
  if (b) {
    if (!c->trigger && !b->owner->isKinematic() && !c->warnedConcave) {
      c->warnedConcave = true;
      Debug::LogWarning("MeshCollider on '" + c->owner->gameObject()->path() +
                        "' is not convex: it moves with its non-kinematic Rigidbody but adds no mass");
    }
    cf |= btCollisionObject::CF_KINEMATIC_OBJECT;
    obj->setActivationState(DISABLE_DEACTIVATION);
    c->local = b->body->getWorldTransform().inverse() * pose;
  } else {
    cf |= btCollisionObject::CF_STATIC_OBJECT;
    // Static solids never need a narrow phase of their own; static triggers stay awake so that they keep
    // seeing sleeping bodies.
    obj->setActivationState(c->trigger ? ACTIVE_TAG : ISLAND_SLEEPING);
  }
  obj->setCollisionFlags(cf);
  obj->setWorldTransform(pose);
  obj->setInterpolationWorldTransform(pose);
  c->object = std::move(obj);
  AddObject(c);
  if (!b && !c->trigger) {
    btVector3 mn, mx;
    c->object->getCollisionShape()->getAabb(pose, mn, mx);
    WakeAround(mn, mx);
  }
}

void PhysicsScene::Unplace(ColliderProxy* c) {
  BodyProxy* b = c->body;
  bool wasChild = c->isChild() && c->built.shape;
  if (c->object) {
    // A static solid going away may leave bodies resting on nothing: wake them.
    bool wake = !b && !c->trigger && c->inWorld;
    btVector3 mn, mx;
    if (wake) c->object->getCollisionShape()->getAabb(c->object->getWorldTransform(), mn, mx);
    RemoveObject(c);
    c->object.reset();
    if (wake) WakeAround(mn, mx);
  }
  if (b) {
    b->members.erase(std::remove(b->members.begin(), b->members.end(), c), b->members.end());
    // The compound still points at this collider's shape: rebuild it now, before the shape can go. A body
    // whose object is being switched off leaves the world in the same pass: just take it out until then.
    if (wasChild && b->owner->gameObject()->activeInHierarchy()) {
      RebuildBody(b);
    } else if (wasChild) {
      if (b->inWorld) world_->removeRigidBody(b->body.get());
      b->inWorld = false;
      MarkDirty(b);
    }
  }
  c->body = nullptr;
  c->childIndex = -1;
}

void PhysicsScene::AddObject(ColliderProxy* c) {
  if (c->inWorld || !c->object) return;
  int group = LayerBit(c->layer);
  world_->addCollisionObject(c->object.get(), group, static_cast<int>(matrix_.Row(c->layer)));
  c->inWorld = true;
}

void PhysicsScene::RemoveObject(ColliderProxy* c) {
  if (!c->inWorld) return;
  world_->removeCollisionObject(c->object.get());
  c->inWorld = false;
}

void PhysicsScene::MarkDirty(ColliderProxy* c) {
  if (c->dirty) return;
  c->dirty = true;
  dirtyColliders_.push_back(c);
}

void PhysicsScene::MarkDirty(BodyProxy* b) {
  if (b->dirty) return;
  b->dirty = true;
  dirtyBodies_.push_back(b);
}

void PhysicsScene::WakeAround(const btVector3& mn, const btVector3& mx) {
  struct Waker : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
      auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
      if (o && (o->getUserIndex() & kDynamicBody)) o->activate(true);
      return true;
    }
  } waker;
  broadphase_->aabbTest(mn, mx, waker);
}

// ---- bodies -----------------------------------------------------------------------------------------------

void PhysicsScene::AddBody(Rigidbody* owner) {
  if (owner->proxy_) return;
  auto proxy = std::make_unique<BodyProxy>();
  BodyProxy* b = proxy.get();
  b->owner = owner;
  b->transform = owner->transform();
  b->scene = this;
  b->serial = nextSerial_++;
  b->index = bodies_.size();
  btRigidBody::btRigidBodyConstructionInfo info(owner->mass(), nullptr, placeholder_.get(), btVector3(1, 1, 1));
  info.m_linearSleepingThreshold = 0.1f;
  info.m_angularSleepingThreshold = 0.1f;
  b->body = std::make_unique<btRigidBody>(info);
  b->body->setUserPointer(b);
  bodies_.push_back(std::move(proxy));
  owner->proxy_ = b;
  const Transform* t = owner->transform();
  Watch(t, b, nullptr);
  b->body->setWorldTransform(MakePose(t->position(), t->rotation()));
  // Colliders below that now have this as their nearest body move over to it.
  for (Collider* c : owner->gameObject()->GetComponentsInChildren<Collider>(false)) {
    ColliderProxy* cp = c->proxy_;
    if (!cp || cp->body == b || ResolveBody(c) != b) continue;
    Unplace(cp);
    cp->body = b;
    Place(cp);
  }
  RebuildBody(b);
  if (!owner->isKinematic()) {
    b->body->setLinearVelocity(ToBt(owner->velocity_));
    b->body->setAngularVelocity(ToBt(owner->angularVelocity_));
  }
}

void PhysicsScene::RemoveBody(Rigidbody* owner) {
  BodyProxy* b = owner->proxy_;
  if (!b) return;
  if (b->inWorld) world_->removeRigidBody(b->body.get());
  b->inWorld = false;
  Unwatch(b->transform, b, nullptr);
  owner->proxy_ = nullptr;
  dirtyBodies_.erase(std::remove(dirtyBodies_.begin(), dirtyBodies_.end(), b), dirtyBodies_.end());
  moveRequests_.erase(std::remove(moveRequests_.begin(), moveRequests_.end(), b), moveRequests_.end());
  staleAabbs_.erase(std::remove(staleAabbs_.begin(), staleAabbs_.end(), b), staleAabbs_.end());
  // Its colliders fall back to the next body up, or become static.
  std::vector<ColliderProxy*> members = b->members;
  b->children.clear();
  for (ColliderProxy* c : members) {
    RemoveObject(c);
    c->object.reset();
    c->body = nullptr;
  }
  b->members.clear();
  for (ColliderProxy* c : members) {
    // Colliders of an object being deactivated leave next (their OnDisable follows): no need to place them.
    if (!c->owner->gameObject()->activeInHierarchy()) continue;
    c->body = ResolveBody(c->owner);
    Place(c);
  }
  size_t i = b->index;
  if (i != bodies_.size() - 1) {
    std::swap(bodies_[i], bodies_.back());
    bodies_[i]->index = i;
  }
  bodies_.pop_back();
}

void PhysicsScene::RebuildBody(BodyProxy* b) {
  btRigidBody* rb = b->body.get();
  if (b->inWorld) world_->removeRigidBody(rb);
  b->inWorld = false;
  if (b->dirty) {
    b->dirty = false;
    dirtyBodies_.erase(std::remove(dirtyBodies_.begin(), dirtyBodies_.end(), b), dirtyBodies_.end());
  }
  Rigidbody* owner = b->owner;
  const Transform* t = owner->transform();
  btTransform objectPose = MakePose(t->position(), t->rotation());
  btTransform toObject = objectPose.inverse();

  b->children.clear();
  for (ColliderProxy* c : b->members)
    if (c->isChild() && c->built.shape) b->children.push_back(c);
  // Stable child order (creation order) so that rebuilds in the same situation give the same body.
  std::sort(b->children.begin(), b->children.end(),
            [](const ColliderProxy* x, const ColliderProxy* y) { return x->serial < y->serial; });

  btVector3 com(0, 0, 0);
  float totalVolume = 0;
  for (ColliderProxy* c : b->children) {
    c->local = toObject * ColliderPose(c);
    totalVolume += c->built.volume;
  }
  if (owner->customCenterOfMass_) {
    com = ToBt(Vector3::Scale(owner->centerOfMass_, t->lossyScale()));
  } else if (!b->children.empty()) {
    for (ColliderProxy* c : b->children) {
      float w = totalVolume > 0 ? c->built.volume / totalVolume : 1.0f / static_cast<float>(b->children.size());
      com += c->local.getOrigin() * w;
    }
  }
  b->comOffset = com;

  auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b->children.size()));
  btVector3 inertia(0, 0, 0);
  float mass = std::max(owner->mass(), 1e-7f);
  int group = 0;
  for (size_t i = 0; i < b->children.size(); ++i) {
    ColliderProxy* c = b->children[i];
    c->childIndex = static_cast<int>(i);
    btTransform childPose = Offset(-com) * c->local;
    compound->addChildShape(childPose, c->built.shape.get());
    group |= LayerBit(c->layer);
    // Each child's share of the mass, its own inertia turned into the body frame, plus the parallel-axis part.
    float share = totalVolume > 0 ? c->built.volume / totalVolume : 1.0f / static_cast<float>(b->children.size());
    float m = mass * share;
    btVector3 own(0, 0, 0);
    c->built.shape->calculateLocalInertia(m, own);
    btMatrix3x3 rot = childPose.getBasis();
    btVector3 d = childPose.getOrigin();
    for (int k = 0; k < 3; ++k) {
      btScalar sum = 0;
      for (int j = 0; j < 3; ++j) sum += rot[k][j] * rot[k][j] * own[j];
      inertia[k] += sum + m * (d.length2() - d[k] * d[k]);
    }
  }
  if (b->children.empty()) {
    compound->addChildShape(btTransform::getIdentity(), placeholder_.get());
    float r = 0.5f;
    inertia = btVector3(1, 1, 1) * (0.4f * mass * r * r);
  }
  b->localInertia = inertia;
  rb->setCollisionShape(compound.get());
  b->compound = std::move(compound);  // the old one goes only after the body stopped pointing at it

  btTransform bodyPose = objectPose * Offset(com);
  rb->setWorldTransform(bodyPose);
  rb->setInterpolationWorldTransform(bodyPose);
  ApplyBodySettings(b);
  RefreshRiders(b);
  int mask = group ? static_cast<int>(matrix_.MaskFor(static_cast<uint32_t>(group))) : 0;
  world_->addRigidBody(rb, group, mask);
  b->inWorld = true;
  if (!owner->isKinematic()) rb->activate(true);
  b->seenVersion = t->changeVersion();
}

void PhysicsScene::ApplyBodySettings(BodyProxy* b) {
  Rigidbody* owner = b->owner;
  btRigidBody* rb = b->body.get();
  bool kinematic = owner->isKinematic();
  b->kinematic = kinematic;
  int cf = rb->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (kinematic) {
    rb->setMassProps(0, btVector3(0, 0, 0));
    cf |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rb->setCollisionFlags(cf);
    // Awake now; Bullet lets it sleep once it has stood still for its deactivation time, and every move wakes
    // it again (see OnBodyMoved, ApplyMoveTargets). A level's obstacles mostly stand still: asleep, Bullet
    // neither refreshes their boxes nor derives their velocity every step.
    rb->forceActivationState(ACTIVE_TAG);
    rb->setDeactivationTime(0);
  } else {
    float mass = std::max(owner->mass(), 1e-7f);
    rb->setCollisionFlags(cf);
    rb->setMassProps(mass, b->localInertia);
  }
  rb->updateInertiaTensor();
  rb->setUserIndex(kBodyObject | kOnBody | (kinematic ? 0 : kDynamicBody));
  if (owner->useGravity() && !kinematic) {
    rb->setFlags(rb->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    rb->setGravity(ToBt(gravity_));
  } else {
    rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb->setGravity(btVector3(0, 0, 0));
  }
  // Drag as velocity x 1 / (1 + drag x dt) per step, in Bullet's (1 - d)^dt form.
  auto damping = [this](float drag) {
    if (drag <= 0) return 0.0f;
    return 1.0f - std::pow(1.0f + drag * dampingDt_, -1.0f / dampingDt_);
  };
  rb->setDamping(damping(owner->drag()), damping(owner->angularDrag()));
  int k = owner->constraints();
  rb->setLinearFactor(btVector3(k & FreezePositionX ? 0 : 1, k & FreezePositionY ? 0 : 1, k & FreezePositionZ ? 0 : 1));
  rb->setAngularFactor(btVector3(k & FreezeRotationX ? 0 : 1, k & FreezeRotationY ? 0 : 1, k & FreezeRotationZ ? 0 : 1));
}

void PhysicsScene::RefreshRiders(BodyProxy* b) {
  const btTransform& bodyPose = b->body->getWorldTransform();
  btTransform inv;
  bool inverted = false;  // most bodies (walkers, props) carry no rider
  for (ColliderProxy* c : b->members) {
    if (!c->object) continue;
    if (!inverted) inv = bodyPose.inverse(), inverted = true;
    btTransform pose = ColliderPose(c);
    c->local = inv * pose;
    c->object->setWorldTransform(pose);
    c->object->setInterpolationWorldTransform(pose);
    if (c->inWorld) world_->updateSingleAabb(c->object.get());
    c->seenVersion = c->transform->changeVersion();
  }
}

void PhysicsScene::LayerChanged(GameObject& go) {
  for (Component* comp : go.components()) {
    auto* col = dynamic_cast<Collider*>(comp);
    if (!col || !col->proxy_) continue;
    ColliderProxy* c = col->proxy_;
    if (c->layer == go.layer()) continue;
    c->layer = go.layer();
    if (c->object) {
      // A new broadphase entry with the new filter; pairs are found again at once.
      RemoveObject(c);
      AddObject(c);
      if (c->body && !c->body->owner->isKinematic()) c->body->body->activate(true);
      if (!c->body && !c->trigger) {
        btVector3 mn, mx;
        c->object->getCollisionShape()->getAabb(c->object->getWorldTransform(), mn, mx);
        WakeAround(mn, mx);
      }
    } else if (c->body) {
      RebuildBody(c->body);
    }
  }
}

void PhysicsScene::RefilterLayers(int layer1, int layer2) {
  for (auto& b : bodies_) {
    bool hit = false;
    for (ColliderProxy* c : b->children) hit = hit || c->layer == layer1 || c->layer == layer2;
    if (hit) RebuildBody(b.get());
  }
  for (auto& c : colliders_) {
    if (!c->object || (c->layer != layer1 && c->layer != layer2)) continue;
    RemoveObject(c.get());
    AddObject(c.get());
  }
  for (auto& b : bodies_)
    if (!b->owner->isKinematic()) b->body->activate(true);
}

}  // namespace engine::physics_detail
