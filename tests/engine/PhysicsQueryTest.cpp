/*
 * Checks overlap and ray queries against colliders placed at known distances, so that each
 * expected answer follows from simple arithmetic. The fixture owns an Engine, Put creates a named
 * object with one collider, and Names turns a result into a comma-separated string that fixes both
 * its members and their order. Most scenes are queried without running a frame, so the queries
 * themselves must pick up new objects, moves, layers and scales. Unless a test resizes them,
 * spheres have radius 0.5 and boxes have sides of 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/rendering/Mesh.h"

using namespace engine;

namespace {

// Joins the names in result order, so one string comparison catches a missing, extra, repeated or
// misplaced collider. No hits give an empty string.
std::string Names(const std::vector<Collider*>& found) {
  std::string out;
  for (Collider* c : found) out += (out.empty() ? "" : ",") + c->gameObject()->name();
  return out;
}

// The same for ray hits, named by the collider that was struck. On a body with several colliders
// this can be a child and not the object that carries the Rigidbody.
std::string Names(const std::vector<RaycastHit>& hits) {
  std::string out;
  for (const RaycastHit& h : hits) out += (out.empty() ? "" : ",") + h.collider->gameObject()->name();
  return out;
}

// The engine is a member, so it exists before a test body creates its first object, and each test
// gets a fresh one.
class PhysicsQueryTest : public ::testing::Test {
 protected:
  Engine eng;

  // Layer and position are set before the collider is added. The collider is returned so that a
  // test can resize it or reach its object; with no template argument it is a sphere.
  template <class C = SphereCollider>
  C* Put(const std::string& name, Vector3 pos, int layer = 0, bool trigger = false) {
    GameObject* g = GameObject::Create(name);
    g->SetLayer(layer);
    g->transform()->SetPosition(pos);
    C* c = g->AddComponent<C>();
    c->SetIsTrigger(trigger);
    return c;
  }
};

TEST_F(PhysicsQueryTest, OverlapSphereFiltersByLayerAndTriggerInCreationOrder) {
  int obstacle = LayerMask::NameToLayer("Obstacle");
  int ground = LayerMask::NameToLayer("Ground");
  // Created out of distance order on purpose: results follow creation, not distance or position.
  Put("Far", {2.2f, 0, 0}, obstacle);
  Put("Near", {0.5f, 0, 0}, obstacle);
  Put("Floor", {0, -1, 0}, ground);
  Put("Zone", {-1, 0, 0}, obstacle, true);
  Put("Outside", {6, 0, 0}, obstacle);
  // The box reaches from 1.9 to 2.9 along z, so it only just enters the sphere of radius 2. Being
  // on a body does not change its place in the creation order.
  Put<BoxCollider>("Crate", {0, 0, 2.4f}, obstacle)->gameObject()->AddComponent<Rigidbody>()->SetIsKinematic(true);

  struct Case {
    int mask;
    QueryTriggerInteraction triggers;
    const char* expected;
  } cases[] = {
      {Physics::AllLayers, QueryTriggerInteraction::UseGlobal, "Far,Near,Floor,Zone,Crate"},
      {1 << obstacle, QueryTriggerInteraction::UseGlobal, "Far,Near,Zone,Crate"},
      {1 << obstacle, QueryTriggerInteraction::Ignore, "Far,Near,Crate"},
      {1 << ground, QueryTriggerInteraction::Collide, "Floor"},
      {LayerMask::GetMask({"Swallowed"}), QueryTriggerInteraction::Collide, ""},
  };
  for (const Case& c : cases) {
    // The mask is printed on failure because the rows share one query position and radius.
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 2.0f, c.mask, c.triggers)), c.expected) << c.mask;
  }
  // This changes what UseGlobal means, which is also the default when no argument is given. An
  // explicit Collide still finds the trigger.
  Physics::SetQueriesHitTriggers(false);
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 2.0f, 1 << obstacle)), "Far,Near,Crate");
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 2.0f, 1 << obstacle, QueryTriggerInteraction::Collide)),
            "Far,Near,Zone,Crate");
}

// A large sphere decides most shapes from their boxes alone; those boxes inside it, outside it and across its
// surface all answer as the exact shapes do (a ball whose box pokes into the sphere while the ball stays out).
TEST_F(PhysicsQueryTest, ALargeSphereAnswersByTheShapesNotTheirBoxes) {
  const float r = 20;
  Put("Inside", {5, 0, 3});
  Put<BoxCollider>("BodyInside", {-8, 0, 0})->gameObject()->AddComponent<Rigidbody>()->SetIsKinematic(true);
  Put("Touching", {r + 0.4f, 0, 0});                  // ball of radius 0.5 reaching 0.1 into the sphere
  // With r at 20, d is about 14.57. The ball's centre is 20.6 away and its surface 20.1, so it
  // stays out, but the near corner of its box is at about 14.07 on both axes, only 19.9 away.
  float d = (r + 0.6f) / std::sqrt(2.0f);             // on the diagonal: its box reaches in, the ball does not
  Put("CornerOut", {d, d, 0});
  Put("Far", {r + 3, 0, 0});
  // A body with one child inside and one far out: reported by its child inside.
  auto* rig = GameObject::Create("Rig");
  // The body exists before its children get their colliders, and it has no collider of its own.
  // The children join it through the parent chain.
  rig->AddComponent<Rigidbody>()->SetIsKinematic(true);
  auto* near = GameObject::Create("RigNear");
  near->transform()->SetParent(rig->transform());
  near->transform()->SetLocalPosition({0, 0, 19});
  near->AddComponent<SphereCollider>();
  auto* far = GameObject::Create("RigFar");
  far->transform()->SetParent(rig->transform());
  far->transform()->SetLocalPosition({0, 0, 30});
  far->AddComponent<SphereCollider>();
  // Two ways to go wrong show up here: testing boxes alone would add CornerOut, and reporting a
  // body by an arbitrary child could name RigFar.
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, r)), "Inside,BodyInside,Touching,RigNear");
}

TEST_F(PhysicsQueryTest, QueriesSeeMovesMadeEarlierInTheSameFrame) {
  SphereCollider* still = Put("Still", {10, 0, 0});
  BoxCollider* body = Put<BoxCollider>("Body", {20, 0, 0});
  body->gameObject()->AddComponent<Rigidbody>()->SetUseGravity(false);
  // One frame lets the scene settle with the objects at their old places. The moves below come
  // after it and no further frame runs, so the queries must pick them up themselves.
  eng.Frame(0.02);
  still->transform()->SetPosition({0, 0, 0});
  body->transform()->SetPosition({0, 0, 1});
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 1.0f)), "Still,Body");
  // The old place has to be empty as well; a query that only added the new position would still
  // find Still here.
  EXPECT_EQ(Names(Physics::OverlapSphere({10, 0, 0}, 1.0f)), "");
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 5, 1}, Vector3::down(), hit));
  EXPECT_EQ(hit.collider, body);
  // The ray starts at y 5 and the top of the box is at 0.5, which leaves 4.5. Still has radius 0.5
  // and sits one unit away in z, so the ray misses it.
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3);
  // Layer changes count at once too.
  body->gameObject()->SetLayer(LayerMask::NameToLayer("Swallowed"));
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 1.0f, LayerMask::GetMask({"Default"}))), "Still");
}

TEST_F(PhysicsQueryTest, QueriesSeeWhereBodiesEndedTheStep) {
  Rigidbody* ball = Put("Ball", {0, 50, 0})->gameObject()->AddComponent<Rigidbody>();
  // Two seconds of falling take the ball well away from y 50, so an answer based on its starting
  // place cannot pass the checks below.
  for (int i = 0; i < 100; ++i) eng.Frame(0.02);
  Vector3 p = ball->transform()->position();
  ASSERT_LT(p.y, 35.0f);
  EXPECT_EQ(Names(Physics::OverlapSphere(p, 0.1f)), "Ball");
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 100, 0}, Vector3::down(), hit));
  // The ray comes from above and meets the top of the ball, one radius over its centre.
  EXPECT_NEAR(hit.point.y, p.y + 0.5f, 2e-3);

  // A query that cannot see the body's layer leaves it for a later one that can.
  eng.Frame(0.02);
  p = ball->transform()->position();
  // The Ground query comes first on purpose. If it marked the ball's move as handled while
  // skipping its layer, the Default query after it would look in the old place.
  EXPECT_EQ(Names(Physics::OverlapSphere(p, 0.1f, LayerMask::GetMask({"Ground"}))), "");
  EXPECT_EQ(Names(Physics::OverlapSphere(p, 0.1f, LayerMask::GetMask({"Default"}))), "Ball");
  EXPECT_EQ(Names(Physics::OverlapSphere(p + Vector3{0, 1.2f, 0}, 0.1f)), "") << "no longer where it was";
}

TEST_F(PhysicsQueryTest, RaycastReportsTheClosestHitWithItsDetails) {
  BoxCollider* box = Put<BoxCollider>("Box", {0, 0, 5});
  box->SetSize({2, 2, 2});
  Rigidbody* rb = box->gameObject()->AddComponent<Rigidbody>();
  rb->SetIsKinematic(true);
  Put("Behind", {0, 0, 10});
  Put("Zone", {0, 0, 2}, 0, true);

  RaycastHit hit;
  // The trigger at z 2 lies in front of the box, so Ignore is needed for the ray to get past it.
  // The box is 2 deep around z 5, which puts its front face at 4.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::Infinity, Physics::AllLayers,
                               QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider, box);
  EXPECT_EQ(hit.rigidbody, rb);
  EXPECT_EQ(hit.transform, box->transform());
  EXPECT_NEAR(hit.distance, 4.0f, 1e-3);
  EXPECT_TRUE(hit.point == Vector3(0, 0, 4)) << hit.point.z;
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4);

  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));  // triggers count by default
  EXPECT_EQ(hit.collider->gameObject()->name(), "Zone");
  EXPECT_NEAR(hit.distance, 1.5f, 1e-3);
  // The trigger's surface is at 1.5, just beyond the 1.4 limit. The next two rays point away from
  // the scene and nowhere at all; a zero direction is a miss, not an error.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 1.4f));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, -1}, 100.0f));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, 100.0f));
  // "Ignore Raycast" is outside the default mask.
  box->gameObject()->SetLayer(2);
  // With the box out of the mask and the trigger ignored, the ray goes on to the ball at z 10 and
  // meets it at 9.5.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, Physics::DefaultRaycastLayers,
                               QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider->gameObject()->name(), "Behind");
  EXPECT_NEAR(hit.distance, 9.5f, 2e-3);
}

TEST_F(PhysicsQueryTest, RaycastAllListsEachColliderOnceNearestFirst) {
  // Created in a different order from their distances, so A,B,C can only come from sorting by
  // distance. Off lies beside the ray, and Late lies beyond its length of 20.
  Put<BoxCollider>("C", {0, 0, 9});
  Put<CapsuleCollider>("A", {0, 0, 3});
  Put("B", {0, 0, 6});
  Put("Off", {3, 0, 6});
  Put("Late", {0, 0, 30});
  auto hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 20.0f);
  EXPECT_EQ(Names(hits), "A,B,C");
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_NEAR(hits[0].distance, 2.5f, 1e-3);
  EXPECT_NEAR(hits[1].distance, 5.5f, 1e-3);
  EXPECT_NEAR(hits[2].distance, 8.5f, 1e-3);
  // The objects are on layer 0, so a mask holding just Obstacle leaves nothing. This call also
  // covers the overload that takes a Ray.
  EXPECT_EQ(Names(Physics::RaycastAll(Ray({0, 0, 0}, {0, 0, 1}), 20.0f, LayerMask::GetMask({"Obstacle"}))), "");
}

TEST_F(PhysicsQueryTest, ARayStartingInsideAColliderDoesNotHitIt) {
  // The box reaches 2 units each way from the origin, so the ray starts within it and leaves
  // through its far side without a hit.
  Put<BoxCollider>("Around", {0, 0, 0})->SetSize({4, 4, 4});
  Put("Ahead", {0, 0, 5});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->gameObject()->name(), "Ahead");
}

TEST_F(PhysicsQueryTest, MeshCollidersAnswerFromTheirFrontAndFollowEdits) {
  auto mesh = Mesh::Create(PrimitiveType::Plane);
  auto* mc = Put<MeshCollider>("Floor", {0, 0, 0});
  mc->SetSharedMesh(mesh);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({1, 5, 1}, Vector3::down(), hit));
  EXPECT_NEAR(hit.distance, 5.0f, 1e-3);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4);
  EXPECT_FALSE(Physics::Raycast({1, -5, 1}, Vector3::up(), 20.0f));  // the back face
  // The centre is 0.3 above the plane and the radius is 0.5, so the sphere crosses the surface.
  // Overlaps work on a mesh that has no thickness.
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0.3f, 0}, 0.5f)), "Floor");

  // This is a copy of the vertices, so the collider can see the edit only once SetVertices hands
  // it back. The mesh is not assigned to the collider again: raising it by 2 must shorten the ray
  // from 5 to 3 by itself.
  std::vector<Vector3> v = mesh->vertices();
  for (Vector3& p : v) p.y += 2.0f;
  mesh->SetVertices(v);
  ASSERT_TRUE(Physics::Raycast({1, 5, 1}, Vector3::down(), hit));
  EXPECT_NEAR(hit.distance, 3.0f, 1e-3);
  // A collider without a mesh stays on its object but has nothing to hit.
  mc->SetSharedMesh(nullptr);
  EXPECT_FALSE(Physics::Raycast({1, 5, 1}, Vector3::down(), 20.0f));
}

TEST_F(PhysicsQueryTest, EachColliderOfABodyIsFilteredByItsOwnLayer) {
  int obstacle = LayerMask::NameToLayer("Obstacle");
  int swallowed = LayerMask::NameToLayer("Swallowed");
  GameObject* root = GameObject::Create("Root");
  root->SetLayer(obstacle);
  root->AddComponent<BoxCollider>();
  GameObject* arm = GameObject::Create("Arm");
  arm->transform()->SetParent(root->transform(), false);
  arm->transform()->SetLocalPosition({1.5f, 0, 0});
  arm->SetLayer(swallowed);
  arm->AddComponent<BoxCollider>();
  // Added last, after both colliders exist, so the body has to gather the one on its own object
  // and the one on the child.
  root->AddComponent<Rigidbody>()->SetUseGravity(false);
  // The sphere spans x from -0.25 to 1.75 and touches both boxes, which cover -0.5 to 0.5 and 1 to
  // 2. Only the mask decides which is reported.
  EXPECT_EQ(Names(Physics::OverlapSphere({0.75f, 0, 0}, 1.0f, 1 << obstacle)), "Root");
  EXPECT_EQ(Names(Physics::OverlapSphere({0.75f, 0, 0}, 1.0f, 1 << swallowed)), "Arm");
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({1.5f, 5, 0}, Vector3::down(), hit, 10.0f, Physics::AllLayers));
  EXPECT_EQ(hit.collider->gameObject()->name(), "Arm");
  // The hit names the child's collider, but its transform is that of the object holding the
  // Rigidbody.
  EXPECT_EQ(hit.transform, root->transform());
  EXPECT_FALSE(Physics::Raycast({1.5f, 5, 0}, Vector3::down(), 10.0f, 1 << obstacle));
}

TEST_F(PhysicsQueryTest, BoundsFollowSizeScaleAndRotation) {
  BoxCollider* box = Put<BoxCollider>("Box", {1, 2, 3});
  box->SetSize({2, 4, 6});
  box->SetCenter({0, 1, 0});
  box->transform()->SetLocalScale({2, 1, 1});
  Bounds b = box->bounds();
  // The local centre is scaled and then added to the position: (1, 2, 3) plus (0, 1, 0). The size
  // is scaled per axis, so x grows from 2 to 4.
  EXPECT_TRUE(b.center == Vector3(1, 3, 3)) << b.center.y;
  EXPECT_TRUE(b.size() == Vector3(4, 4, 6)) << b.size().x;
  box->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
  b = box->bounds();
  // A quarter turn about y swaps the x and z extents of the world box, from 4 by 6 to 6 by 4.
  EXPECT_NEAR(b.size().x, 6.0f, 1e-3);
  EXPECT_NEAR(b.size().z, 4.0f, 1e-3);

  SphereCollider* ball = Put("Ball", {0, 0, 0});
  ball->SetRadius(1.0f);
  ball->transform()->SetLocalScale({1, 3, 1});
  // A sphere stays round under uneven scale and takes the largest axis: radius 1 times 3 gives a
  // diameter of 6, along x as well.
  EXPECT_NEAR(ball->bounds().size().x, 6.0f, 1e-3);
  ball->SetEnabled(false);
  // A disabled collider has empty bounds and drops out of queries, although its object still
  // exists.
  EXPECT_TRUE(ball->bounds().size() == Vector3::zero());
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 0.5f).empty());
}

}  // namespace

namespace {

// Sphere overlaps decide boxes, spheres and capsules by their shapes, turned and scaled, on bodies or alone, and
// leave meshes to the narrow phase: probes just inside and just outside each surface.
TEST_F(PhysicsQueryTest, OverlapSphereMeetsEachShapeAtItsSurface) {
  auto* box = Put<BoxCollider>("Box", {0, 0, 0});
  box->SetSize({2, 1, 4});
  box->transform()->SetRotation(Quaternion::Euler(0, 90, 0));  // 4 long along x now
  auto* ball = Put<SphereCollider>("Ball", {10, 0, 0});
  ball->SetRadius(1);
  ball->transform()->SetLocalScale({2, 1, 1});  // radius 2: the largest scale axis
  auto* pill = Put<CapsuleCollider>("Pill", {20, 0, 0});
  pill->SetRadius(0.5f);
  pill->SetHeight(3);
  pill->SetDirection(0);  // along x: caps end at x 18.5 and 21.5
  pill->gameObject()->AddComponent<Rigidbody>()->SetIsKinematic(true);
  auto mesh = Mesh::Create(PrimitiveType::Quad);  // 1 x 1 in the x-y plane
  auto* plate = Put<MeshCollider>("Plate", {30, 0, 0});
  plate->SetSharedMesh(mesh);
  // Each surface is probed from both sides of the radius. The turned box ends at x 2: a probe at
  // 2.2 with radius 0.25 reaches 1.95 and hits, while one at 2.3 reaches 2.05 and misses.
  struct Case {
    Vector3 at;
    float r;
    const char* hit;
  } cases[] = {
      {{2.2f, 0, 0}, 0.25f, "Box"},  {{2.3f, 0, 0}, 0.25f, ""},     {{0, 0, 1.2f}, 0.25f, "Box"},
      {{0, 0, 1.3f}, 0.25f, ""},     {{1.2f, 0, 1.2f}, 0.3f, "Box"}, {{10, 2.2f, 0}, 0.25f, "Ball"},
      {{10, 2.3f, 0}, 0.25f, ""},    {{21.7f, 0, 0}, 0.25f, "Pill"}, {{21.8f, 0, 0}, 0.25f, ""},
      {{20, 0.7f, 0}, 0.25f, "Pill"}, {{20, 0.8f, 0}, 0.25f, ""},    {{30, 0, -0.2f}, 0.25f, "Plate"},
      {{30, 0, -0.3f}, 0.25f, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Names(Physics::OverlapSphere(c.at, c.r)), c.hit) << c.at.x << "," << c.at.y << "," << c.at.z;
}

}  // namespace

namespace {

// A collider on its body's own object moves with the body; a new scale of the object still rebuilds it.
TEST_F(PhysicsQueryTest, AColliderOnItsBodysObjectFollowsMovesAndScale) {
  auto* box = Put<BoxCollider>("Crate", {0, 0, 0});
  box->gameObject()->AddComponent<Rigidbody>()->SetIsKinematic(true);
  EXPECT_EQ(Names(Physics::OverlapSphere({0.55f, 0, 0}, 0.1f)), "Crate");
  box->transform()->SetPosition({5, 0, 0});
  EXPECT_EQ(Names(Physics::OverlapSphere({0.55f, 0, 0}, 0.1f)), "");
  EXPECT_EQ(Names(Physics::OverlapSphere({5.55f, 0, 0}, 0.1f)), "Crate");
  // The unscaled crate ends at x 5.5, so this probe must miss now for its hit after the scaling to
  // mean anything.
  EXPECT_EQ(Names(Physics::OverlapSphere({6.95f, 0, 0}, 0.1f)), "");
  // Four times as wide, the crate ends at x 7, and the probe at 6.95 is within it.
  box->transform()->SetLocalScale({4, 1, 1});
  EXPECT_EQ(Names(Physics::OverlapSphere({6.95f, 0, 0}, 0.1f)), "Crate");
}

// Bodies that share a parent: a scale given to the parent between two syncs reaches each of them, however the
// syncs before it saw the parent.
TEST_F(PhysicsQueryTest, AParentsNewScaleReachesEveryBodyUnderIt) {
  Transform* parent = GameObject::Create("Group")->transform();
  std::vector<BoxCollider*> boxes;
  for (float x : {0.0f, 10.0f}) {
    auto* box = Put<BoxCollider>("Crate" + std::to_string(static_cast<int>(x)), {x, 0, 0});
    // The world position is kept, and the parent is set before the Rigidbody is added.
    box->transform()->SetParent(parent, true);
    box->gameObject()->AddComponent<Rigidbody>()->SetIsKinematic(true);
    boxes.push_back(box);
  }
  // The query also brings the physics up to date with the unscaled parent, the state that must not
  // linger later.
  EXPECT_EQ(Names(Physics::OverlapSphere({1.2f, 0, 0}, 0.1f)), "");
  // Both move in one sync, then the parent grows, then both move again.
  for (BoxCollider* b : boxes) b->transform()->SetPosition(b->transform()->position() + Vector3{0, 0, 1});
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 1}, 0.1f)), "Crate0");
  // No query runs between this and the moves below, so the next one meets the new scale and new
  // positions together. Scaling about the origin also carries the second box from x 10 to 30.
  parent->SetLocalScale({3, 1, 1});
  for (BoxCollider* b : boxes) b->transform()->SetPosition(b->transform()->position() + Vector3{0, 0, 1});
  // Half a box is now 1.5 wide: the edge of each is 1.5 from its centre.
  EXPECT_EQ(Names(Physics::OverlapSphere({1.2f, 0, 2}, 0.1f)), "Crate0");
  // The probe reaches down to x 31.1. An unscaled box at 30 would end at 30.5 and be missed; the
  // scaled one ends at 31.5.
  EXPECT_EQ(Names(Physics::OverlapSphere({31.2f, 0, 2}, 0.1f)), "Crate10");
}

}  // namespace
