#pragma once
// Private to the physics module: the Bullet world and the bookkeeping between it and the components.
#include <memory>
#include <unordered_map>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/Physics.h"
#include "engine/physics/detail/ContactTracker.h"
#include "engine/physics/detail/Proxies.h"

namespace engine {
class GameObject;
}

namespace engine::physics_detail {

class PhysicsScene final : private Transform::PoseWatcher {
 public:
  PhysicsScene();
  ~PhysicsScene();
  PhysicsScene(const PhysicsScene&) = delete;
  PhysicsScene& operator=(const PhysicsScene&) = delete;

  LayerCollisionMatrix& matrix() { return matrix_; }
  ContactTracker& tracker() { return tracker_; }
  btDiscreteDynamicsWorld& world() { return *world_; }
  Vector3 gravity() const { return gravity_; }
  void SetGravity(Vector3 g);
  bool queriesHitTriggers = true;

  // Components entering and leaving the world (enable/disable).
  void AddCollider(Collider* c);
  void RemoveCollider(Collider* c);
  void AddBody(Rigidbody* rb);
  void RemoveBody(Rigidbody* rb);

  // Shape, trigger flag or centre changed: rebuilt before the next step or query.
  void MarkDirty(ColliderProxy* c);
  // Colliders, mass or centre of mass changed: rebuilt before the next step or query.
  void MarkDirty(BodyProxy* b);
  // Mass properties, flags, gravity, damping and axis locks from the component, at once.
  void RebuildBody(BodyProxy* b);
  void ApplyBodySettings(BodyProxy* b);
  void LayerChanged(GameObject& go);
  // The matrix changed for these layers: pairs are found again.
  void RefilterLayers(int layer1, int layer2);

  // Pushes transform moves, shape edits and re-attachments into Bullet.
  void Sync();
  // One simulation step of dt, then dynamic bodies are written back to their transforms.
  void Step(float dt);
  uint32_t stepCount() const { return stepCount_; }

  // Pose of the object (not the centre of mass) of a body in the world.
  btTransform ObjectPose(const BodyProxy* b) const;
  void RequestMove(BodyProxy* b, const btTransform& objectPose);
  // World box of a collider (margins taken off); false when it has no shape in the world.
  bool ColliderAabb(const ColliderProxy* c, btVector3& mn, btVector3& mx) const;

  std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int layerMask, bool hitTriggers);
  // All hits (closest first) or only the closest when `all` is false.
  std::vector<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                  bool hitTriggers, bool all);

 private:
  BodyProxy* ResolveBody(const Collider* c) const;
  btTransform ColliderPose(const ColliderProxy* c) const;
  void BuildColliderShape(ColliderProxy* c);
  void Place(ColliderProxy* c);
  void Unplace(ColliderProxy* c);
  void AddObject(ColliderProxy* c);
  void RemoveObject(ColliderProxy* c);
  void RefreshRiders(BodyProxy* b);
  void WakeAround(const btVector3& mn, const btVector3& mx);
  void ProcessDirty();
  void OnBodyMoved(BodyProxy* b);
  void OnColliderMoved(ColliderProxy* c);
  Vector3 SyncedLossyScale(const Transform* t);
  void ApplyMoveTargets();
  void UpdateDamping(float dt);
  void WriteBack();
  void WriteBody(BodyProxy* b);
  // Boxes a query with this layer mask can see are brought up to the poses of the last step.
  void RefreshAabbsForQuery(int layerMask);

  // The proxies mirroring one transform; queued in moved_ when its pose may have changed.
  struct Watched {
    const Transform* transform = nullptr;
    BodyProxy* body = nullptr;
    std::vector<ColliderProxy*> colliders;
    bool queued = false;
  };
  void Watch(const Transform* t, BodyProxy* b, ColliderProxy* c);
  void Unwatch(const Transform* t, BodyProxy* b, ColliderProxy* c);
  void PoseMayHaveChanged(void* note) override;

  LayerCollisionMatrix matrix_;
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btOverlapFilterCallback> filter_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<btSphereShape> placeholder_;  // the shape of a body without solid colliders
  ContactTracker tracker_;

  std::vector<std::unique_ptr<ColliderProxy>> colliders_;
  std::vector<std::unique_ptr<BodyProxy>> bodies_;
  std::vector<ColliderProxy*> meshColliders_;  // checked for mesh edits on every sync
  std::vector<ColliderProxy*> dirtyColliders_;
  std::vector<BodyProxy*> dirtyBodies_;
  std::vector<BodyProxy*> moveRequests_;
  uint32_t nextSerial_ = 1;
  uint32_t stepCount_ = 0;
  float dampingDt_ = 0.02f;
  // Bodies the last step moved: Bullet refreshes their broadphase boxes only before the next step.
  std::vector<BodyProxy*> staleAabbs_;
  std::unordered_map<const Transform*, std::unique_ptr<Watched>> watched_;
  std::vector<Watched*> moved_;  // since the last sync
  std::vector<const btCollisionObject*> queryObjects_;  // an overlap query's candidates and finds
  std::vector<ColliderProxy*> queryFound_;
  const Transform* scaleParent_ = nullptr;  // within a sync: a parent and its lossy scale
  Vector3 parentScale_;
  Vector3 gravity_{0, -9.81f, 0};
};

}  // namespace engine::physics_detail
