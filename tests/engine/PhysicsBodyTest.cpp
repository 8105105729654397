/*
 * Runs rigid bodies through a real Engine and compares where they end up with hand-computed
 * motion. The fixture owns the engine and builds grounds and crates from ordinary components;
 * Steps then feeds it frames that are each exactly one fixed step, so a step count converts
 * directly to simulated time. Forces and moves that must be repeated go through FixedStepHook,
 * which runs before physics in each step. Many tests first let a crate settle and fall asleep,
 * then change something and require that it wakes. Resting heights are checked with a small
 * tolerance for contact error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/rendering/Mesh.h"

using namespace engine;

namespace {

constexpr double kStep = 0.02;  // one frame of this length is exactly one fixed step

// EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that returns a
// value. An unknown name therefore fails the test, but its negative index is still returned.
int Layer(const char* name) {
  int l = LayerMask::NameToLayer(name);
  EXPECT_GE(l, 0) << name;
  return l;
}

class PhysicsBodyTest : public ::testing::Test {
 protected:
  Engine eng;

  void Steps(int n) {
    for (int i = 0; i < n; ++i) eng.Frame(kStep);
  }

  // The default box is 1 high and centred at y = -0.5, which puts its top at y = 0. A unit crate
  // lying on it has its centre at 0.5, the height many tests expect.
  GameObject* Ground(Vector3 center = {0, -0.5f, 0}, Vector3 size = {40, 1, 40}) {
    GameObject* g = GameObject::Create("Ground");
    g->SetLayer(Layer("Ground"));
    g->transform()->SetPosition(center);
    g->AddComponent<BoxCollider>()->SetSize(size);
    return g;
  }

  // The collider is added before the body, so the body has to pick up a shape that already exists.
  Rigidbody* Crate(const std::string& name, Vector3 pos, int layer = 0, Vector3 size = {1, 1, 1}) {
    GameObject* g = GameObject::Create(name);
    g->SetLayer(layer);
    g->transform()->SetPosition(pos);
    g->AddComponent<BoxCollider>()->SetSize(size);
    return g->AddComponent<Rigidbody>();
  }
};

// Runs a callback on every fixed step, before physics.
class FixedStepHook : public Component {
 public:
  // May be empty, in which case the step does nothing. It is called once per fixed step, so
  // velocity changes made here add up.
  std::function<void()> fn;

 protected:
  void FixedUpdate() override {
    if (fn) fn();
  }
};

TEST_F(PhysicsBodyTest, FallsUnderGravityAsTheIntegratorPredicts) {
  GameObject* g = GameObject::Create("Ball");
  g->transform()->SetPosition({0, 100, 0});
  g->AddComponent<SphereCollider>();
  Rigidbody* rb = g->AddComponent<Rigidbody>();
  const int n = 50;
  Steps(n);
  // 50 steps make t = 1 s. The formula gives 4.905, while the integrator sums to 0.5 * 9.81 * 1 *
  // 1.02 = 5.003. The gap of 0.098 is exactly the tolerance's first term, and 1e-3 is left for
  // rounding.
  double t = n * kStep, g0 = 9.81;
  double fallen = 100.0 - g->transform()->position().y;
  // Semi-implicit Euler runs ahead of 0.5 g t^2 by at most half a step's worth of speed.
  EXPECT_NEAR(fallen, 0.5 * g0 * t * t, 0.5 * g0 * t * kStep + 1e-3);
  EXPECT_NEAR(rb->velocity().y, -g0 * t, 1e-3);
  EXPECT_NEAR(g->transform()->position().x, 0.0f, 1e-5);
}

TEST_F(PhysicsBodyTest, KinematicAndGravityFreeBodiesStayPut) {
  Rigidbody* kinematic = Crate("Kinematic", {0, 10, 0});
  kinematic->SetIsKinematic(true);
  Rigidbody* floating = Crate("Floating", {5, 10, 0});
  floating->SetUseGravity(false);
  Steps(30);
  EXPECT_NEAR(kinematic->transform()->position().y, 10.0f, 1e-5);
  EXPECT_NEAR(floating->transform()->position().y, 10.0f, 1e-5);
  // Gravity must take hold on a body that has been still for 30 steps. In the next 0.6 s it falls
  // about 1.8 units, well past the limit of 9.
  floating->SetUseGravity(true);
  Steps(30);
  EXPECT_LT(floating->transform()->position().y, 9.0f);
}

TEST_F(PhysicsBodyTest, ABodyWhoseLayerIgnoresTheGroundFallsThroughIt) {
  // The test relies on these two layer settings, so it stops here if the project's collision
  // matrix differs.
  ASSERT_TRUE(Physics::GetIgnoreLayerCollision(Layer("Swallowed"), Layer("Ground")));
  ASSERT_FALSE(Physics::GetIgnoreLayerCollision(Layer("Obstacle"), Layer("Ground")));
  Ground();
  Rigidbody* resting = Crate("Resting", {0, 2, 0}, Layer("Obstacle"));
  Rigidbody* falling = Crate("Falling", {3, 2, 0}, Layer("Swallowed"));
  Steps(100);
  EXPECT_NEAR(resting->transform()->position().y, 0.5f, 0.03f);
  EXPECT_LT(falling->transform()->position().y, -5.0f);
}

TEST_F(PhysicsBodyTest, IgnoringALayerPairAtRunTimeDropsWhatRestedOnTheGround) {
  Ground();
  Rigidbody* crate = Crate("Crate", {0, 0.6f, 0}, Layer("Obstacle"));
  // 3 s is enough for the short drop to settle and for the crate to fall asleep, which the
  // assertion below confirms before the change is made.
  Steps(150);
  ASSERT_TRUE(crate->IsSleeping());
  // Nothing touches the crate itself: changing the layer pair has to wake it, or it would stay
  // asleep in mid-air.
  Physics::IgnoreLayerCollision(Layer("Obstacle"), Layer("Ground"));
  Steps(50);
  EXPECT_LT(crate->transform()->position().y, -1.0f);
  // Turns the pair back on. A second crate is needed to show it, because the first is already
  // below the ground.
  Physics::IgnoreLayerCollision(Layer("Obstacle"), Layer("Ground"), false);
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(Layer("Obstacle"), Layer("Ground")));
  Rigidbody* second = Crate("Second", {5, 1, 0}, Layer("Obstacle"));
  Steps(60);
  EXPECT_NEAR(second->transform()->position().y, 0.5f, 0.03f);
}

TEST_F(PhysicsBodyTest, MovingASleepingBodyToAnotherLayerDropsItAtOnce) {
  Ground();
  Rigidbody* crate = Crate("Crate", {0, 0.6f, 0}, Layer("Obstacle"));
  Steps(150);
  ASSERT_TRUE(crate->IsSleeping());
  crate->gameObject()->SetLayer(Layer("Swallowed"));
  // 30 steps of free fall cover about 1.82 units, from 0.5 to -1.32. The limit of -1 needs 28 of
  // them, so a wake-up delayed by more than about two steps fails the test.
  Steps(30);
  EXPECT_LT(crate->transform()->position().y, -1.0f);
}

// The game's capture: a kinematic victim standing by a pit becomes dynamic and is pulled in by velocity changes.
TEST_F(PhysicsBodyTest, AKinematicVictimMadeDynamicIsPulledIntoThePit) {
  Ground({-6, -0.5f, 0}, {10, 1, 10});  // x < -1
  Ground({6, -0.5f, 0}, {10, 1, 10});   // x > 1: the pit is between
  Rigidbody* victim = Crate("Victim", {-2, 0.5f, 0}, Layer("Obstacle"));
  victim->SetIsKinematic(true);
  Steps(20);
  EXPECT_NEAR(victim->transform()->position().y, 0.5f, 1e-4);
  EXPECT_NEAR(victim->transform()->position().x, -2.0f, 1e-4);

  auto* pull = victim->gameObject()->AddComponent<FixedStepHook>();
  pull->fn = [victim] {
    // The hook is installed while the victim is still kinematic and stays idle until that changes.
    if (victim->isKinematic()) return;
    Vector3 p = victim->transform()->position();
    // Adds 0.4 units per second towards x = 0 in each step. Once within 0.3 of the middle the pull
    // turns downwards, so the victim drops between the two grounds and is not dragged across the
    // pit.
    if (std::fabs(p.x) > 0.3f) victim->AddForce(Vector3{p.x > 0 ? -1.0f : 1.0f, 0, 0} * 0.4f, ForceMode::VelocityChange);
    else victim->AddForce({0, -0.5f, 0}, ForceMode::VelocityChange);
  };
  Steps(1);
  // Switching to dynamic must also wake the body after its 21 steps of standing still.
  victim->SetIsKinematic(false);
  EXPECT_FALSE(victim->IsSleeping());
  Steps(120);
  EXPECT_LT(victim->transform()->position().y, -3.0f);
  // The pit reaches from -1 to 1, so this rules out a victim that got below the ground by going
  // round the outside.
  EXPECT_LT(std::fabs(victim->transform()->position().x), 1.0f);
}

struct WakeCase {
  const char* name;
  std::function<void(Rigidbody*)> request;
};

// Combines the engine fixture with a test parameter, so each request runs against a fresh engine.
class PhysicsWakeTest : public PhysicsBodyTest, public ::testing::WithParamInterface<WakeCase> {};

TEST_P(PhysicsWakeTest, ARequestMadeOfASleepingBodyIsNeverLost) {
  Ground();
  Rigidbody* crate = Crate("Crate", {0, 0.6f, 0});
  Steps(150);
  ASSERT_TRUE(crate->IsSleeping());
  crate->Sleep();  // asleep again, freshly: the request must still win
  Vector3 before = crate->transform()->position();
  Quaternion turnBefore = crate->transform()->rotation();
  GetParam().request(crate);
  EXPECT_FALSE(crate->IsSleeping());
  Steps(5);
  Vector3 after = crate->transform()->position();
  // Either a shift or a turn counts, because the torque and angular velocity requests spin the
  // crate in place. At 5 radians per second, five steps would turn it about 28 degrees without
  // friction.
  bool moved = (after - before).magnitude() > 0.01f || Quaternion::Angle(turnBefore, crate->transform()->rotation()) > 1.0f;
  EXPECT_TRUE(moved) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Requests, PhysicsWakeTest,
    ::testing::Values(WakeCase{"SetVelocity", [](Rigidbody* r) { r->SetVelocity({0, 3, 0}); }},
                      WakeCase{"Impulse", [](Rigidbody* r) { r->AddForce({0, 4, 0}, ForceMode::Impulse); }},
                      WakeCase{"VelocityChange", [](Rigidbody* r) { r->AddForce({2, 0, 0}, ForceMode::VelocityChange); }},
                      WakeCase{"Force", [](Rigidbody* r) { r->AddForce({0, 600, 0}); }},
                      WakeCase{"Torque", [](Rigidbody* r) { r->AddTorque({0, 20, 0}, ForceMode::VelocityChange); }},
                      WakeCase{"AngularVelocity", [](Rigidbody* r) { r->SetAngularVelocity({0, 5, 0}); }},
                      WakeCase{"WakeUpThenVelocity", [](Rigidbody* r) { r->WakeUp(); r->SetVelocity({1, 0, 0}); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsBodyTest, AKinematicMoveSweepsThroughTheStepAndPushesWhatItMeets) {
  Ground();
  Rigidbody* pusher = Crate("Pusher", {-3, 0.5f, 0}, 0, {1, 1, 3});
  pusher->SetIsKinematic(true);
  Rigidbody* crate = Crate("Crate", {0, 0.5f, 0});
  auto* hook = pusher->gameObject()->AddComponent<FixedStepHook>();
  Vector3 target = {-3, 0.5f, 0};
  // Captures locals by reference, so no frame may run after the test body returns.
  hook->fn = [&] {
    // 0.05 per step over 80 steps takes the pusher from -3 to 1. Its leading face starts 2 units
    // from the crate, so contact comes after about 40 steps and the rest of the way is pushing.
    target.x += 0.05f;
    pusher->MovePosition(target);
    // The transform follows only once the step has moved the body.
    EXPECT_NEAR(pusher->transform()->position().x, target.x - 0.05f, 1e-4);
  };
  Steps(80);  // the pusher travels 4 units
  EXPECT_NEAR(pusher->transform()->position().x, target.x, 1e-4);
  EXPECT_GT(crate->transform()->position().x, 0.5f);
  // Both boxes are 1 wide along x, so touching centres are 1 apart; 0.9 allows for slight overlap
  // while still ruling out a pusher that passed through.
  EXPECT_GT(crate->transform()->position().x, pusher->transform()->position().x + 0.9f);
}

// Kinematic obstacles standing still go to sleep like any body at rest; a move of either kind wakes them, and
// what they meet is pushed as before.
TEST_F(PhysicsBodyTest, AKinematicBodyAtRestSleepsAndAMoveWakesItToPushAgain) {
  // One lane per kind of move, far enough apart not to meet.
  Ground();
  // The movers' faces start 0.5 short of the crates, so everything can fall asleep without
  // contact.
  Rigidbody* sweeper = Crate("Sweeper", {-1.5f, 0.5f, 0}, 0, {1, 1, 3});
  Rigidbody* teleported = Crate("Teleported", {-1.5f, 0.5f, 10}, 0, {1, 1, 3});
  Rigidbody* crates[] = {Crate("Crate1", {0, 0.5f, 0}), Crate("Crate2", {0, 0.5f, 10})};
  sweeper->SetIsKinematic(true);
  teleported->SetIsKinematic(true);
  Steps(150);
  EXPECT_TRUE(sweeper->IsSleeping());
  EXPECT_TRUE(teleported->IsSleeping());
  for (Rigidbody* c : crates) ASSERT_TRUE(c->IsSleeping());

  // The sweeper is given a target for the coming step, while the other body is placed through its
  // transform. Both end with their front face at x = 0.2, which is 0.7 past the crate's near face
  // at -0.5.
  sweeper->MovePosition({-0.3f, 0.5f, 0});
  teleported->transform()->SetPosition({-0.3f, 0.5f, 10});
  Steps(30);
  EXPECT_NEAR(sweeper->transform()->position().x, -0.3f, 1e-4);
  for (Rigidbody* c : crates)
    EXPECT_GT(c->transform()->position().x, 0.15f) << c->gameObject()->name() << " was pushed out of the mover";
}

TEST_F(PhysicsBodyTest, CentreOfMassComesFromTheCollidersUntilSet) {
  GameObject* g = GameObject::Create("Lever");
  g->transform()->SetPosition({0, 5, 0});
  g->AddComponent<BoxCollider>()->SetCenter({0, 1, 0});
  Rigidbody* rb = g->AddComponent<Rigidbody>();
  // Before any step has run, the centre already comes from the offset box. With the object at y =
  // 5, the world value is 6.
  EXPECT_TRUE(rb->centerOfMass() == Vector3(0, 1, 0));
  EXPECT_TRUE(rb->worldCenterOfMass() == Vector3(0, 6, 0));

  // A set centre: the body spins about it while the transform (its own origin) circles around it.
  rb->SetUseGravity(false);
  rb->SetCenterOfMass({1, 0, 0});
  // Pi radians per second for 50 steps of 0.02 s is half a turn. The origin starts 1 unit left of
  // the fixed centre at x = 1, so it ends 1 unit to its right, at x = 2.
  rb->SetAngularVelocity({0, 3.14159265f, 0});
  Vector3 com0 = rb->worldCenterOfMass();
  EXPECT_TRUE(com0 == Vector3(1, 5, 0));
  Steps(50);  // half a turn
  EXPECT_LT((rb->worldCenterOfMass() - com0).magnitude(), 0.01f);
  EXPECT_NEAR(Vector3::Distance(g->transform()->position(), com0), 1.0f, 0.01f);
  EXPECT_NEAR(g->transform()->position().x, 2.0f, 0.05f);
}

TEST_F(PhysicsBodyTest, CollidersOfChildObjectsMakeOneBody) {
  Ground({-6, -0.5f, 0}, {10, 1, 10});
  Ground({6, -0.5f, 0}, {10, 1, 10});
  // A plank whose two end pieces are child colliders bridges the pit; each piece alone would not.
  GameObject* plank = GameObject::Create("Plank");
  plank->transform()->SetPosition({0, 0.6f, 0});
  // The unit boxes cover 1.1 to 2.1 on either side, just beyond the pit's edges at -1 and 1, so
  // each end has ground beneath it.
  for (float x : {-1.6f, 1.6f}) {
    GameObject* end = GameObject::Create("End");
    end->transform()->SetParent(plank->transform(), false);
    end->transform()->SetLocalPosition({x, 0, 0});
    end->AddComponent<BoxCollider>();
  }
  Rigidbody* rb = plank->AddComponent<Rigidbody>();
  Collider* piece = plank->transform()->GetChild(0)->gameObject()->GetComponent<Collider>();
  // The collider sits on a child without a body of its own, so it must attach to the one on the
  // parent.
  EXPECT_EQ(piece->attachedRigidbody(), rb);
  Steps(60);
  EXPECT_NEAR(plank->transform()->position().y, 0.5f, 0.03f);
  EXPECT_NEAR(plank->transform()->GetChild(1)->position().x, 1.6f, 0.02f);

  // Without the body the pieces are static colliders where they stand.
  Object::DestroyImmediate(rb);
  EXPECT_EQ(piece->attachedRigidbody(), nullptr);
  Steps(10);
  EXPECT_NEAR(plank->transform()->position().y, 0.5f, 0.03f);
}

TEST_F(PhysicsBodyTest, ABodySwitchedOffAndOnComesBackWholeAndAtRest) {
  Ground();
  // Colliders added before the body, one of them on a child: switching off takes them out one by one.
  GameObject* g = GameObject::Create("Dumbbell");
  g->transform()->SetPosition({0, 3, 0});
  g->AddComponent<SphereCollider>();
  GameObject* end = GameObject::Create("End");
  end->transform()->SetParent(g->transform(), false);
  end->transform()->SetLocalPosition({1, 0, 0});
  end->AddComponent<SphereCollider>();
  Rigidbody* rb = g->AddComponent<Rigidbody>();
  Steps(10);
  // Makes sure there is speed to lose: ten steps of gravity give about -1.96, which must be gone
  // after switching back on.
  EXPECT_LT(rb->velocity().y, -1.0f);
  g->SetActive(false);
  Steps(5);
  // Moved while switched off, so the body has to return at the new position and not where it
  // stopped simulating.
  g->transform()->SetPosition({0, 3, 0});
  g->SetActive(true);
  EXPECT_TRUE(rb->velocity() == Vector3::zero());
  EXPECT_EQ(end->GetComponent<Collider>()->attachedRigidbody(), rb);
  Steps(100);
  EXPECT_NEAR(g->transform()->position().y, 0.5f, 0.03f);
  // Both spheres must come to rest on the ground. A child collider lost in the switch would let
  // this end sink below 0.5.
  EXPECT_NEAR(end->transform()->position().y, 0.5f, 0.03f);
}

TEST_F(PhysicsBodyTest, ConstraintsAndDragShapeTheMotion) {
  Rigidbody* locked = Crate("Locked", {0, 10, 0});
  locked->SetUseGravity(false);
  // Leaves y and z free: the x part of the velocity below must vanish, while z carries the body 2
  // * 0.2 s = 0.4 units, above the 0.3 checked.
  locked->SetConstraints(FreezePositionX | FreezeRotation);
  locked->SetVelocity({3, 0, 2});
  locked->SetAngularVelocity({1, 1, 1});
  Rigidbody* dragged = Crate("Dragged", {5, 10, 0});
  dragged->SetUseGravity(false);
  dragged->SetDrag(2.0f);
  dragged->SetVelocity({0, 0, 1});
  Steps(10);
  EXPECT_NEAR(locked->transform()->position().x, 0.0f, 1e-5);
  EXPECT_GT(locked->transform()->position().z, 0.3f);
  EXPECT_LT(Quaternion::Angle(locked->transform()->rotation(), Quaternion::identity()), 0.01f);
  // Each step divides the speed by 1 + 2 * 0.02 = 1.04, so after ten steps 1 has become about
  // 0.676.
  EXPECT_NEAR(dragged->velocity().z, std::pow(1.0 / (1.0 + 2.0 * kStep), 10), 1e-3);
}

TEST_F(PhysicsBodyTest, ColliderSizeFollowsTheTransformScale) {
  Ground();
  Rigidbody* big = Crate("Big", {0, 2, 0});
  // Set after the collider and body exist, so the scale must reach a shape already built. The
  // doubled box is 2 high and rests at y = 1.
  big->transform()->SetLocalScale({2, 2, 2});
  GameObject* tall = GameObject::Create("Tall");
  tall->transform()->SetPosition({5, 3, 0});
  tall->transform()->SetLocalScale({1, 3, 1});
  tall->AddComponent<SphereCollider>();  // radius 0.5 x 3
  tall->AddComponent<Rigidbody>()->SetConstraints(FreezeRotation);
  Steps(100);
  EXPECT_NEAR(big->transform()->position().y, 1.0f, 0.03f);
  EXPECT_NEAR(tall->transform()->position().y, 1.5f, 0.03f);
  // Growing at run time lifts it.
  big->transform()->SetLocalScale({4, 4, 4});
  Steps(100);
  EXPECT_NEAR(big->transform()->position().y, 2.0f, 0.05f);
}

TEST_F(PhysicsBodyTest, MovingAStaticColliderAwayWakesWhatRestedOnIt) {
  GameObject* ground = Ground();
  Rigidbody* crate = Crate("Crate", {0, 0.6f, 0});
  Steps(150);
  ASSERT_TRUE(crate->IsSleeping());
  // The ground now covers x from 80 to 120, so nothing is left under the crate. It is asleep and
  // not touched itself, so the ground's move has to wake it.
  ground->transform()->SetPosition({100, -0.5f, 0});
  Steps(30);
  EXPECT_LT(crate->transform()->position().y, -1.0f);
}

TEST_F(PhysicsBodyTest, AnEditedMeshFloorReshapesWhatBodiesRestOn) {
  auto mesh = Mesh::Create(PrimitiveType::Plane);  // 10 x 10 on XZ, facing up
  GameObject* floor = GameObject::Create("Floor");
  auto* mc = floor->AddComponent<MeshCollider>();
  mc->SetSharedMesh(mesh);
  Rigidbody* crate = Crate("Crate", {0, 1, 0});
  Steps(80);
  EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.03f);
  std::vector<Vector3> v = mesh->vertices();
  // Lowers the whole floor by 2, so the crate should follow from 0.5 to -1.5. The 1.6 s that
  // follow leave ample time for that fall.
  for (Vector3& p : v) p.y -= 2.0f;
  mesh->SetVertices(v);  // the collider follows the new version without being told
  Steps(80);
  EXPECT_NEAR(crate->transform()->position().y, -1.5f, 0.05f);
}

}  // namespace
