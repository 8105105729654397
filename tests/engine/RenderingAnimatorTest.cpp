/*
 * Drives an animator through controllers written as JSON and checks which state it is in, what its
 * parameters hold and what its tracks write to the scene. The text becomes a controller through
 * FromJson, is handed to an Animator with SetController, and then moves on as the test world is
 * stepped or advanced. Play shows its effect at once, while parameter changes are checked after a
 * step. The last test needs no world: it feeds faulty JSON to the parser and looks at the
 * exception text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/rendering/Animator.h"
#include "engine/rendering/AnimatorController.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/Primitives.h"
#include "engine/scene/Template.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;
using maw::test::TestWorld;

// Idle <-> Walk on "velocity", Hit on the "stop" trigger (back to Idle after one pass), Die from any state.
const char* kBoss = R"({
  "parameters": [{"name": "velocity", "type": "float"}, {"name": "stop", "type": "trigger"},
                 {"name": "die", "type": "bool"}, {"name": "level", "type": "int", "default": 2}],
  "defaultState": "Idle",
  "states": [
    {"name": "Walk", "transitions": [{"to": "Idle", "when": [{"param": "velocity", "op": "less", "value": 0.1}]}]},
    {"name": "Idle", "transitions": [{"to": "Walk", "when": [{"param": "velocity", "op": "greater", "value": 0.1}]},
                                     {"to": "Hit", "when": [{"param": "stop"}]}]},
    {"name": "Hit", "length": 0.5, "loop": false, "transitions": [{"to": "Idle", "exitTime": 1.0}]},
    {"name": "Die", "loop": false}
  ],
  "anyState": [{"to": "Die", "when": [{"param": "die", "op": "if"}]}]
})";

// Tests reach the animated object through go_, which stays null until Make runs or the test
// creates an object itself. The world is a member, so it exists before the first object is made
// and outlives the test body.
class AnimatorTest : public ::testing::Test {
 protected:
  Animator* Make(const char* json) {
    go_ = GameObject::Create("Boss");
    auto* a = go_->AddComponent<Animator>();
    a->SetController(AnimatorController::FromJson(json));
    return a;
  }
  TestWorld w_;
  GameObject* go_ = nullptr;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateWithDefaultParameters) {
  Animator* a = Make(kBoss);
  // Walk is listed before Idle in the JSON, so this shows that defaultState decides the start and
  // not the list order.
  EXPECT_EQ(a->GetCurrentStateName(), "Idle");
  EXPECT_EQ(a->GetInteger("level"), 2);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Idle"));
  EXPECT_TRUE(a->HasState(0, Animator::StringToHash("Hit")));
}

TEST_F(AnimatorTest, FloatConditionsMoveBetweenStates) {
  Animator* a = Make(kBoss);
  int velocity = Animator::StringToHash("velocity");
  // 3.0 is above the 0.1 threshold and the later 0.0 is below it, so one step is enough for each
  // change.
  a->SetFloat(velocity, 3.0f);
  w_.step();
  EXPECT_EQ(a->GetCurrentStateName(), "Walk");
  a->SetFloat(velocity, 0.0f);
  w_.step();
  EXPECT_EQ(a->GetCurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, TriggersAreConsumedAndExitTimeReturns) {
  Animator* a = Make(kBoss);
  a->SetTrigger("stop");
  w_.step();
  EXPECT_EQ(a->GetCurrentStateName(), "Hit");
  EXPECT_FALSE(a->IsTriggerSet("stop"));
  // 0.3 s of the 0.5 s pass is a normalized time of 0.6, short of the exit time 1.0. The next 0.3
  // s brings the total to 0.6 s and passes it.
  w_.advance(0.3);
  EXPECT_EQ(a->GetCurrentStateName(), "Hit");
  w_.advance(0.3);  // one pass of 0.5 s is over
  EXPECT_EQ(a->GetCurrentStateName(), "Idle");
  // A trigger set in a state that does not use it waits for one that does.
  a->SetFloat("velocity", 1.0f);
  // The step has to come before the trigger: in Idle the trigger would match the transition to
  // Hit, while Walk has no transition that asks for it.
  w_.step();
  a->SetTrigger("stop");
  w_.step(3);
  EXPECT_EQ(a->GetCurrentStateName(), "Walk");
  EXPECT_TRUE(a->IsTriggerSet("stop"));
  a->ResetTrigger("stop");
  EXPECT_FALSE(a->IsTriggerSet("stop"));
}

TEST_F(AnimatorTest, AnyStateTransitionsWinAndDoNotReenter) {
  Animator* a = Make(kBoss);
  a->SetBool("die", true);
  // Both conditions hold on the same step. Idle could go to Walk, but the any-state transition to
  // Die is taken.
  a->SetFloat("velocity", 5.0f);
  w_.step();
  EXPECT_EQ(a->GetCurrentStateName(), "Die");
  w_.advance(0.5);
  EXPECT_EQ(a->GetCurrentStateName(), "Die");
  // The parameter is still true, so entering Die again on every step would keep the time near
  // zero. The progress shows that the state was entered once and left running.
  EXPECT_GT(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.4f);
}

TEST_F(AnimatorTest, PlayEntersAStateAndUnknownStatesWarnOnce) {
  Animator* a = Make(kBoss);
  // The layer prefix is accepted and left out of the reported name, and the change shows without a
  // step.
  a->Play("Base Layer.Walk");
  EXPECT_EQ(a->GetCurrentStateName(), "Walk");
  a->Play("Skin_42");
  a->Play("Skin_42");
  EXPECT_EQ(a->GetCurrentStateName(), "Walk");
  // Counted line by line because Contains can tell a warning from none, but not one warning from
  // two.
  int warnings = 0;
  for (auto& l : w_.logs().lines())
    if (l.text.find("Skin_42") != std::string::npos) ++warnings;
  EXPECT_EQ(warnings, 1);
  a->SetFloat("nope", 1);
  EXPECT_TRUE(w_.logs().Contains("does not exist"));
}

TEST_F(AnimatorTest, SpeedAndUnscaledModeDriveTheClock) {
  Animator* a = Make(kBoss);
  a->speed = 2.0f;
  // 0.25 s at speed 2 is 0.5 s of animation. Idle gives no length, and the expected 0.5 fits a
  // pass of one second.
  w_.advance(0.25);
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f, 0.05f);
  Time::SetTimeScale(0.0f);
  // Play on the state that is already current starts it again from zero, and the stopped clock
  // then holds it there.
  a->Play("Idle");
  w_.advance(0.25);
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.0f);
  a->updateMode = AnimatorUpdateMode::UnscaledTime;
  w_.advance(0.25);
  EXPECT_GT(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.4f);
  // The time scale is set through a static call, so the test puts it back instead of leaving time
  // stopped behind it.
  Time::SetTimeScale(1.0f);
}

TEST_F(AnimatorTest, StatesDriveMaterialColoursFieldsAndChildren) {
  Animator* a = Make(R"({"states": [
      {"name": "Skin1", "length": 1, "loop": false, "tracks": [
        {"path": "Body", "material": "_Color", "keys": [[0, "#000000"], [1, "#FFFFFF"]]},
        {"path": "Body", "component": "Transform", "field": "scale", "keys": [[0, [1, 1, 1]], [1, [3, 3, 3]]]},
        {"path": "Fx", "active": true, "keys": [[0, false], [0.5, true]]}]},
      {"name": "Skin2"}]})");
  GameObject* body = Primitives::Create(PrimitiveType::Cube, "Body");
  body->transform()->SetParent(go_->transform());
  // Taken before Play, because animating the colour makes sharedMaterial() return the renderer's
  // copy afterwards.
  auto shared = body->GetComponent<MeshRenderer>()->sharedMaterial();
  GameObject* fx = GameObject::Create("Fx");
  fx->transform()->SetParent(go_->transform());
  a->Play("Skin1");
  // Play writes the key at time 0 straight away, so Fx is off before the first step.
  EXPECT_FALSE(fx->activeSelf());
  w_.advance(0.5);
  // Halfway between the keys: black to white gives 0.5, scale 1 to 3 gives 2, and the Fx key at
  // 0.5 s has been reached.
  Color c = body->GetComponent<MeshRenderer>()->sharedMaterial()->color();
  EXPECT_NEAR(c.r, 0.5f, 0.05f);
  EXPECT_NEAR(body->transform()->localScale().x, 2.0f, 0.1f);
  EXPECT_TRUE(fx->activeSelf());
  w_.advance(1.0);  // not looping: holds the last key
  EXPECT_NEAR(body->transform()->localScale().x, 3.0f, 1e-4f);
  // The animated material is the renderer's own copy.
  EXPECT_EQ(shared->color(), Color::white());
  // A stepped value is written once per key: the game may change it in between.
  fx->SetActive(false);
  w_.step();
  EXPECT_FALSE(fx->activeSelf());
}

TEST_F(AnimatorTest, AControllerReadFromATemplateWaitsForTheObjectsChildren) {
  // The controller field is read before the children below it exist.
  auto ctrl = AnimatorController::FromJson(R"({"states": [{"name": "Skin", "tracks": [
      {"path": "Rim", "component": "Transform", "field": "scale", "keys": [[0, [2, 2, 2]]]}]}]})");
  auto t = Template::Parse(R"({"name": "Hole", "components": [{"type": "Animator"}],
                               "children": [{"name": "Rim"}]})", "test");
  maw::test::LogCapture logs;
  GameObject* go = Object::Instantiate(*t);
  auto* a = go->GetComponent<Animator>();
  // The object goes inactive before the controller arrives; on an active object the scale could be
  // written at once, and the check for 1 below would no longer hold.
  go->SetActive(false);
  a->SetController(ctrl);  // inactive: nothing written yet
  EXPECT_NEAR(go->transform()->Find("Rim")->localScale().x, 1, 1e-6f);
  go->SetActive(true);
  // Active again, the animator needs one step to find Rim by its path and write the key.
  w_.step();
  EXPECT_NEAR(go->transform()->Find("Rim")->localScale().x, 2, 1e-6f);
  EXPECT_FALSE(logs.Contains("is missing"));
}

TEST_F(AnimatorTest, WithoutAControllerItKeepsNamesTimeAndParameters) {
  go_ = GameObject::Create("Plain");
  auto* a = go_->AddComponent<Animator>();
  // Without a controller there is no state list to check the name against, so it is taken as
  // given. Time then counts as if a pass lasted one second: 0.5 s gives 0.5.
  a->Play("Skin_3");
  a->SetFloat("velocity", 2.0f);
  a->SetTrigger("stop");
  w_.advance(0.5);
  EXPECT_EQ(a->GetCurrentStateName(), "Skin_3");
  EXPECT_FLOAT_EQ(a->GetFloat("velocity"), 2.0f);
  EXPECT_TRUE(a->IsTriggerSet("stop"));
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f, 0.05f);
}

TEST(AnimatorControllerTest, BadFilesNameTheProblem) {
  // Each JSON text breaks a rule of the format, and expect is a fragment that the exception
  // message has to contain.
  struct Case {
    const char* json;
    const char* expect;
  } cases[] = {
      {R"({"states": []})", "states"},
      {R"({"states": [{"name": "A", "transitions": [{"to": "B", "exitTime": 1}]}]})", "unknown state 'B'"},
      {R"({"states": [{"name": "A", "transitions": [{"to": "A", "when": [{"param": "x"}]}]}]})", "unknown parameter 'x'"},
      {R"({"parameters": [{"name": "x", "type": "double"}], "states": [{"name": "A"}]})", "double"},
      {R"({"states": [{"name": "A"}, {"name": "A"}]})", "two states"},
      {R"({"states": [{"name": "A", "transitions": [{"to": "A"}]}]})", "conditions or an exit time"},
      {R"({"states": [{"name": "A", "tracks": [{"material": "_Color"}]}]})", "keys"},
  };
  for (const auto& c : cases) {
    try {
      AnimatorController::FromJson(c.json);
      // Reached when nothing was thrown. An exception that is not a runtime_error passes the
      // handler below and is reported by the test framework.
      ADD_FAILURE() << "accepted: " << c.json;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.expect), std::string::npos) << e.what();
    }
  }
}

}  // namespace
