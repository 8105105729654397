/*
 * Builds small scenes, runs them frame by frame and compares the trigger and collision callbacks,
 * written as text lines, with what each scene should produce. A recorder component on each
 * listening object appends to one log held by the fixture, so the order of lines across different
 * objects is checked as well as their content. A typical test places objects, steps the engine,
 * then takes the log, which empties it for the next phase. The last test checks instead that a
 * template parsed from JSON yields working bodies and colliders.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Template.h"

using namespace engine;

namespace {

// Writes "<object>:<Event>(<other object>)" for every physics callback it gets.
class Recorder : public Component {
 public:
  // Borrowed, not owned. While it is null no line is written, but onEvent still runs; the throwing
  // recorder further down relies on that.
  std::vector<std::string>* out = nullptr;
  std::function<void(const std::string& event, Collider* other)> onEvent;
  std::vector<Collision> collisions;  // copies of what OnCollision* received

 protected:
  void OnTriggerEnter(Collider* o) override { Note("TriggerEnter", o); }
  void OnTriggerStay(Collider* o) override { Note("TriggerStay", o); }
  void OnTriggerExit(Collider* o) override { Note("TriggerExit", o); }
  void OnCollisionEnter(const Collision& c) override { Keep("CollisionEnter", c); }
  void OnCollisionStay(const Collision& c) override { Keep("CollisionStay", c); }
  void OnCollisionExit(const Collision& c) override { Keep("CollisionExit", c); }

 private:
  // The copy is stored before Note runs, so it is kept even if onEvent throws, and tests can
  // inspect the contact after the frame is over.
  void Keep(const std::string& event, const Collision& c) {
    collisions.push_back(c);
    Note(event, c.collider());
  }
  void Note(const std::string& event, Collider* other) {
    // Reading the other side proves it is still alive (the sanitizer build checks).
    if (out) out->push_back(gameObject()->name() + ":" + event + "(" + other->gameObject()->name() + ")");
    // Runs last, so the line is already in the log when a handler changes the scene or throws.
    if (onEvent) onEvent(event, other);
  }
};

class PhysicsCallbackTest : public ::testing::Test {
 protected:
  // Members are destroyed in reverse order of declaration, so this must stay above eng; otherwise
  // the recorders' out pointers would dangle during shutdown.
  std::vector<std::string> log;  // outlives the engine: objects still report while it shuts down
  Engine eng;

  // One frame of 0.02 s counts as one physics step here: Steps(5) with two listeners in an overlap
  // gives ten Stay lines.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) eng.Frame(0.02);
  }
  // The log since the last call, with runs of the same Stay line folded into "...Stay(x)*".
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    for (const std::string& line : log) {
      bool stay = line.find("Stay(") != std::string::npos;
      // Only neighbouring repeats fold. Three equal Stay lines in a row become one starred line:
      // the second adds the star and the third matches the starred form. A lone Stay keeps no
      // star, and Stay lines that alternate between two receivers are left as they are.
      if (stay && !out.empty() && (out.back() == line || out.back() == line + "*")) {
        out.back() = line + "*";
        continue;
      }
      out.push_back(line);
    }
    log.clear();
    return out;
  }
  // Adds a further Recorder on every call, even if the object already has one.
  Recorder* Listen(GameObject* g) {
    auto* r = g->AddComponent<Recorder>();
    r->out = &log;
    return r;
  }
  // Has no Rigidbody, so it pairs only with a collider that belongs to a body.
  GameObject* Zone(const std::string& name, Vector3 pos, float radius) {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetPosition(pos);
    auto* s = g->AddComponent<SphereCollider>();
    s->SetRadius(radius);
    s->SetIsTrigger(true);
    Listen(g);
    return g;
  }
  // The sphere keeps its default size, which the distances in these tests take as a radius of 0.5.
  // With listen false the object still takes part in pairs, but only the other side's lines
  // appear.
  GameObject* Ball(const std::string& name, Vector3 pos, bool kinematic, bool listen = true) {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetPosition(pos);
    g->AddComponent<SphereCollider>();
    g->AddComponent<Rigidbody>()->SetIsKinematic(kinematic);
    if (listen) Listen(g);
    return g;
  }
};

using Lines = std::vector<std::string>;

// Ball and zone overlap while their centres are closer than 1.0 + 0.5 = 1.5, so the ball enters at
// about y = 1.5 and leaves at about y = -1.5. That is a fall of 4.5 units, roughly 0.96 s or 48
// steps, well within the 80 steps run.
TEST_F(PhysicsCallbackTest, ABodyFallingThroughATriggerEntersStaysAndLeaves) {
  Zone("Zone", {0, 0, 0}, 1.0f);
  Ball("Ball", {0, 3, 0}, false);
  Steps(80);
  // Enter once, then Stay on every step in between (both sides, the trigger's first), then Exit once.
  ASSERT_GE(log.size(), 8u);
  EXPECT_EQ(log[0], "Zone:TriggerEnter(Ball)");
  EXPECT_EQ(log[1], "Ball:TriggerEnter(Zone)");
  // The bound i + 2 < size keeps the last two lines, the Exit pair, out of the Stay check.
  for (size_t i = 2; i + 2 < log.size(); i += 2) {
    EXPECT_EQ(log[i], "Zone:TriggerStay(Ball)") << i;
    EXPECT_EQ(log[i + 1], "Ball:TriggerStay(Zone)") << i;
  }
  EXPECT_EQ(log[log.size() - 2], "Zone:TriggerExit(Ball)");
  EXPECT_EQ(log[log.size() - 1], "Ball:TriggerExit(Zone)");
  EXPECT_EQ(log.size() % 2, 0u);
}

TEST_F(PhysicsCallbackTest, StayComesEveryStepWhileTheyOverlap) {
  Zone("Zone", {0, 0, 0}, 2.0f);
  GameObject* ball = Ball("Ball", {0, 0, 0}, true);
  Steps(1);
  EXPECT_EQ(Take(), (Lines{"Zone:TriggerEnter(Ball)", "Ball:TriggerEnter(Zone)"}));
  Steps(5);
  // Five steps with two receivers each.
  EXPECT_EQ(log.size(), 10u);
  EXPECT_EQ(log.front(), "Zone:TriggerStay(Ball)");
  log.clear();
  ball->transform()->SetPosition({10, 0, 0});
  // A second step is run on purpose: the Exit pair must come once and not be repeated.
  Steps(2);
  EXPECT_EQ(Take(), (Lines{"Zone:TriggerExit(Ball)", "Ball:TriggerExit(Zone)"}));
}

// Two overlaps that must stay silent: a trigger and a wall where neither has a body, and a child
// trigger inside its own body's solid sphere.
TEST_F(PhysicsCallbackTest, APairNeedsABodyAndCollidersOfOneBodyNeverPair) {
  Zone("Zone", {0, 0, 0}, 2.0f);
  GameObject* wall = GameObject::Create("Wall");
  wall->AddComponent<BoxCollider>();
  Listen(wall);
  // A body whose own trigger overlaps its own solid collider.
  GameObject* body = Ball("Body", {20, 0, 0}, false, false);
  // Without gravity the body stays at x = 20, clear of the zone, so it cannot cause a line by
  // falling or drifting.
  body->GetComponent<Rigidbody>()->SetUseGravity(false);
  GameObject* sensor = GameObject::Create("Sensor");
  sensor->transform()->SetParent(body->transform(), false);
  auto* s = sensor->AddComponent<SphereCollider>();
  s->SetIsTrigger(true);
  Listen(sensor);
  Steps(5);
  // The message is evaluated only when the check fails, so front() is not called on an empty log.
  EXPECT_TRUE(log.empty()) << log.front();
}

// The side that was switched off gets no Exit of its own, but reactivating it starts a new
// overlap, with Enter on both sides again.
TEST_F(PhysicsCallbackTest, DeactivatingInsideATriggerGivesTheOtherSideItsExit) {
  Zone("Zone", {0, 0, 0}, 2.0f);
  GameObject* ball = Ball("Ball", {0, 0, 0}, true);
  Steps(3);
  Take();
  ball->SetActive(false);
  Steps(1);
  EXPECT_EQ(Take(), (Lines{"Zone:TriggerExit(Ball)"}));
  Steps(3);
  EXPECT_TRUE(Take().empty());
  ball->SetActive(true);
  Steps(1);
  EXPECT_EQ(Take(), (Lines{"Zone:TriggerEnter(Ball)", "Ball:TriggerEnter(Zone)"}));
  // Disabling only the collider counts the same.
  ball->GetComponent<Collider>()->SetEnabled(false);
  // The ball's object and recorder are still active here, yet only the zone's line is expected:
  // the Exit goes to the other side alone.
  Steps(2);
  EXPECT_EQ(Take(), (Lines{"Zone:TriggerExit(Ball)"}));
}

// Covers three ways to disappear: a deferred destroy, an immediate one, and a deactivation
// followed by an immediate destroy. The recorder reads the other object's name, so each Exit must
// be delivered while the dying collider and its object can still be reached.
TEST_F(PhysicsCallbackTest, DestroyingInsideATriggerGivesTheExitWhileTheColliderStillExists) {
  Zone("Zone", {0, 0, 0}, 2.0f);
  GameObject* a = Ball("A", {0, 0, 0}, true, false);
  GameObject* b = Ball("B", {0, 0.5f, 0}, true, false);
  GameObject* c = Ball("C", {0, -0.5f, 0}, true, false);
  Steps(2);
  Take();
  Object::Destroy(a);              // at the end of this frame
  eng.Frame(0.02);
  Object::DestroyImmediate(b);     // now
  c->SetActive(false);             // deactivated first,
  Object::DestroyImmediate(c);     // then destroyed before the next step
  // No step runs between the calls above and this Take, so the exits of B and C have to arrive
  // during those calls. A's exit comes at the end of the frame, after that frame's Stay lines.
  Lines got = Take();
  EXPECT_EQ(got, (Lines{"Zone:TriggerStay(A)", "Zone:TriggerStay(B)", "Zone:TriggerStay(C)",
                        "Zone:TriggerExit(A)", "Zone:TriggerExit(B)", "Zone:TriggerExit(C)"}));
  // Further steps must not deliver any of these exits a second time.
  Steps(3);
  EXPECT_TRUE(Take().empty());
}

TEST_F(PhysicsCallbackTest, ADestroyedReceiverHearsNothingMore) {
  GameObject* zone = Zone("Zone", {0, 0, 0}, 2.0f);
  Ball("Ball", {0, 0, 0}, true);
  Steps(2);
  Take();
  // The zone's recorder goes with it, so the surviving ball is the only one left to report.
  Object::DestroyImmediate(zone);
  Steps(3);
  EXPECT_EQ(Take(), (Lines{"Ball:TriggerExit(Zone)"}));
}

TEST_F(PhysicsCallbackTest, DisabledCollidersAndComponentsGetNoCallbacks) {
  GameObject* zone = Zone("Zone", {0, 0, 0}, 2.0f);
  zone->GetComponent<Collider>()->SetEnabled(false);
  GameObject* ball = Ball("Ball", {0, 0, 0}, true);
  Steps(3);
  EXPECT_TRUE(Take().empty());
  zone->GetComponent<Collider>()->SetEnabled(true);
  // A disabled collider removes the pair for both sides, while a disabled recorder only silences
  // its own object: the zone still hears the ball.
  ball->GetComponent<Recorder>()->SetEnabled(false);
  Steps(1);
  EXPECT_EQ(Take(), (Lines{"Zone:TriggerEnter(Ball)"}));
}

TEST_F(PhysicsCallbackTest, ResizingATriggerAtRunTimeChangesWhatItReports) {
  GameObject* hole = GameObject::Create("Hole");
  auto* sphere = hole->AddComponent<SphereCollider>();
  sphere->SetIsTrigger(true);
  sphere->SetRadius(1.0f);
  auto* box = hole->AddComponent<BoxCollider>();
  box->SetIsTrigger(true);
  box->SetSize({1, 1, 1});
  Listen(hole);
  Ball("Near", {2, 0, 0}, true, false);     // reaches in to x = 1.5
  Ball("Far", {0, 0, -4}, true, false);     // reaches in to z = -3.5
  Steps(2);
  EXPECT_TRUE(Take().empty());
  // At radius 1.0 there was a gap of 0.5 to Near's edge at x = 1.5; at 2.0 the sphere overlaps it,
  // while Far's edge at z = -3.5 stays out of reach.
  sphere->SetRadius(2.0f);
  Steps(1);
  EXPECT_EQ(Take(), (Lines{"Hole:TriggerEnter(Near)"}));
  box->SetSize({1, 1, 8});  // the box grows along z up to 4
  Steps(1);
  EXPECT_EQ(Take(), (Lines{"Hole:TriggerStay(Near)", "Hole:TriggerEnter(Far)"}));
  // Both shapes now end at 0.5, short of 1.5 and 3.5, so both balls leave in the same step.
  sphere->SetRadius(0.5f);
  box->SetSize({1, 1, 1});
  Steps(1);
  EXPECT_EQ(Take(), (Lines{"Hole:TriggerExit(Near)", "Hole:TriggerExit(Far)"}));
}

// The hole's swallow: on entering, the victim moves to a layer the ground ignores and drops through it.
TEST_F(PhysicsCallbackTest, ALayerChangeMadeInACallbackTakesEffectAtOnce) {
  GameObject* ground = GameObject::Create("Ground");
  ground->SetLayer(LayerMask::NameToLayer("Ground"));
  ground->transform()->SetPosition({0, -0.5f, 0});
  // One unit thick and centred at y = -0.5, so its top is at y = 0 and a ball of radius 0.5 rests
  // with its centre at 0.5.
  ground->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
  GameObject* hole = Zone("Hole", {0, 0.5f, 0}, 1.0f);
  hole->GetComponent<Recorder>()->onEvent = [](const std::string& event, Collider* other) {
    if (event == "TriggerEnter") other->gameObject()->SetLayer(LayerMask::NameToLayer("Swallowed"));
  };
  GameObject* victim = Ball("Victim", {4, 0.5f, 0}, false, false);
  victim->SetLayer(LayerMask::NameToLayer("Obstacle"));
  // At x = 4 the ball is outside the hole's reach of 1.0 + 0.5, so this first stretch shows that
  // the ground does hold it up on its original layer.
  Steps(60);
  EXPECT_NEAR(victim->transform()->position().y, 0.5f, 0.03f);
  victim->transform()->SetPosition({0, 0.5f, 0});
  Steps(60);
  EXPECT_EQ(victim->layer(), LayerMask::NameToLayer("Swallowed"));
  // The underside of the ground is at y = -1, so a height below -3 means the ball went right
  // through.
  EXPECT_LT(victim->transform()->position().y, -3.0f);
}

// One contact is read from both ends: collider, body and transform name the other side, and the
// normal and relative velocity change sign between the two receivers.
TEST_F(PhysicsCallbackTest, ContactsReportTheOtherSideSeenFromEachReceiver) {
  GameObject* ground = GameObject::Create("Ground");
  ground->transform()->SetPosition({0, -0.5f, 0});
  auto* groundBox = ground->AddComponent<BoxCollider>();
  groundBox->SetSize({20, 1, 20});
  Recorder* groundLog = Listen(ground);
  GameObject* ball = Ball("Ball", {0, 2, 0}, false);
  Recorder* ballLog = ball->GetComponent<Recorder>();
  Rigidbody* rb = ball->GetComponent<Rigidbody>();
  Steps(60);
  Lines got = Take();
  ASSERT_GE(got.size(), 2u);
  EXPECT_EQ(got[0], "Ground:CollisionEnter(Ball)");
  EXPECT_EQ(got[1], "Ball:CollisionEnter(Ground)");

  // The first stored copy belongs to the Enter event; later entries come from Stay.
  const Collision& hitBall = ballLog->collisions.front();
  EXPECT_EQ(hitBall.collider(), groundBox);
  EXPECT_EQ(hitBall.gameObject(), ground);
  // The ground has no body, so rigidbody() is null and transform() gives the collider's own
  // object.
  EXPECT_EQ(hitBall.rigidbody(), nullptr);
  EXPECT_EQ(hitBall.transform(), ground->transform());
  ASSERT_GT(hitBall.contactCount(), 0);
  EXPECT_NEAR(hitBall.GetContact(0).normal.y, 1.0f, 1e-3);  // away from the ground, towards the ball
  EXPECT_NEAR(hitBall.GetContact(0).point.y, 0.0f, 0.05f);
  EXPECT_EQ(hitBall.GetContact(0).thisCollider, ball->GetComponent<Collider>());
  // Dropped 1.5 units: it met the ground at about sqrt(2 g h), the ground rising towards it.
  EXPECT_NEAR(hitBall.relativeVelocity().y, std::sqrt(2 * 9.81f * 1.5f), 0.25f);

  // Seen from the ground, the ball approaches downwards at about 5.4 units per second, hence a
  // negative velocity and a normal pointing down.
  const Collision& hitGround = groundLog->collisions.front();
  EXPECT_EQ(hitGround.rigidbody(), rb);
  EXPECT_EQ(hitGround.transform(), ball->transform());
  EXPECT_NEAR(hitGround.GetContact(0).normal.y, -1.0f, 1e-3);
  EXPECT_LT(hitGround.relativeVelocity().y, -5.0f);

  ball->transform()->SetPosition({0, 5, 0});
  Steps(1);
  EXPECT_EQ(Take(), (Lines{"Ground:CollisionExit(Ball)", "Ball:CollisionExit(Ground)"}));
}

TEST_F(PhysicsCallbackTest, KinematicBodiesGiveContactsOnlyAgainstDynamicOnes) {
  GameObject* wall = GameObject::Create("Wall");
  wall->AddComponent<BoxCollider>()->SetSize({1, 4, 4});
  Listen(wall);
  Ball("Ghost", {0.3f, 0, 0}, true);  // overlaps the wall: kinematic against static says nothing
  Steps(3);
  EXPECT_TRUE(Take().empty());
  // The centres of Ball and Ghost are 0.9 apart, less than 0.5 + 0.5, and the wall reaches up to y
  // = 2, so the ball overlaps both.
  GameObject* ball = Ball("Ball", {0.3f, 0.9f, 0}, false);  // touches both
  ball->GetComponent<Rigidbody>()->SetUseGravity(false);
  Steps(1);
  Lines got = Take();
  // Searched rather than compared by position, which leaves the order of the two pairs open.
  EXPECT_NE(std::find(got.begin(), got.end(), "Ghost:CollisionEnter(Ball)"), got.end());
  EXPECT_NE(std::find(got.begin(), got.end(), "Wall:CollisionEnter(Ball)"), got.end());
}

// The zone is told of the child that holds the collider, while the zone's own event goes to that
// child first and then to the object with the body.
TEST_F(PhysicsCallbackTest, ChildCollidersReportToTheirObjectAndToTheBodysObject) {
  Zone("Zone", {0, 0, 0}, 1.0f);
  GameObject* car = GameObject::Create("Car");
  car->transform()->SetPosition({0, 0, 3});
  Listen(car);
  GameObject* bumper = GameObject::Create("Bumper");
  bumper->transform()->SetParent(car->transform(), false);
  bumper->transform()->SetLocalPosition({0, 0, -1});
  bumper->AddComponent<BoxCollider>();
  Listen(bumper);
  // Added after the bumper's collider, so a body must also take over child colliders that already
  // exist.
  car->AddComponent<Rigidbody>()->SetIsKinematic(true);
  Steps(1);
  EXPECT_TRUE(Take().empty());
  // The bumper's near face moves from z = 3 - 1 - 0.5 = 1.5, outside the zone's radius of 1, to z
  // = 0.5, inside it.
  car->transform()->SetPosition({0, 0, 2});
  Steps(1);
  EXPECT_EQ(Take(), (Lines{"Zone:TriggerEnter(Bumper)", "Bumper:TriggerEnter(Zone)", "Car:TriggerEnter(Zone)"}));
}

TEST_F(PhysicsCallbackTest, AThrowingCallbackIsLoggedAndTheOthersStillRun) {
  GameObject* zone = Zone("Zone", {0, 0, 0}, 2.0f);
  // Sits between two logging recorders on the same object, so the expected two equal lines show
  // that both the one before and the one after it ran.
  auto* thrower = zone->AddComponent<Recorder>();
  thrower->onEvent = [](const std::string&, Collider*) { throw std::runtime_error("boom"); };
  Listen(zone);  // after the thrower
  std::vector<std::string> errors;
  int sink = Debug::AddSink([&](LogLevel level, std::string_view text) {
    if (level == LogLevel::Error) errors.emplace_back(text);
  });
  Ball("Ball", {0, 0, 0}, true, false);
  Steps(1);
  // The sink captures the local errors by reference, so it is removed before that vector goes out
  // of scope.
  Debug::RemoveSink(sink);
  EXPECT_EQ(Take(), (Lines{"Zone:TriggerEnter(Ball)", "Zone:TriggerEnter(Ball)"}));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("OnTriggerEnter"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("boom"), std::string::npos);
}

TEST_F(PhysicsCallbackTest, TemplatesCarryBodiesAndColliders) {
  auto tpl = Template::Parse(R"({
    "name": "Crate", "layer": 9,
    "components": [
      {"type": "Rigidbody", "mass": 3, "isKinematic": true, "useGravity": false, "drag": 0.5, "constraints": 112},
      {"type": "BoxCollider", "size": [2, 1, 2], "center": [0, 0.5, 0]},
      {"type": "SphereCollider", "radius": 1.5, "isTrigger": true},
      {"type": "CapsuleCollider", "radius": 0.25, "height": 3, "direction": 2}
    ]})", "crate.prefab.json");
  GameObject* g = Object::Instantiate(*tpl);
  auto* rb = g->GetComponent<Rigidbody>();
  ASSERT_NE(rb, nullptr);
  EXPECT_FLOAT_EQ(rb->mass(), 3.0f);
  EXPECT_TRUE(rb->isKinematic());
  EXPECT_FALSE(rb->useGravity());
  EXPECT_FLOAT_EQ(rb->drag(), 0.5f);
  EXPECT_EQ(rb->constraints(), FreezeRotation);
  auto* box = g->GetComponent<BoxCollider>();
  EXPECT_TRUE(box->size() == Vector3(2, 1, 2));
  EXPECT_TRUE(box->center() == Vector3(0, 0.5f, 0));
  EXPECT_TRUE(g->GetComponent<SphereCollider>()->isTrigger());
  EXPECT_EQ(g->GetComponent<CapsuleCollider>()->direction(), 2);
  EXPECT_EQ(box->attachedRigidbody(), rb);
  // The probe at y = 0.9 is inside the box, which spans y 0 to 1. The sphere is a trigger and is
  // ignored, and the capsule lies along z and reaches only y = 0.25, so exactly one collider
  // answers.
  EXPECT_EQ(Physics::OverlapSphere({0, 0.9f, 0}, 0.05f, 1 << 9, QueryTriggerInteraction::Ignore).size(), 1u);
}

}  // namespace
