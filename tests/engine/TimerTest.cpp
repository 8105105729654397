/*
 * Checks timers frame by frame in a world whose frames last 1/8 s, a value floats hold exactly, so
 * elapsed times add up without rounding. Timers come from Timer::Register, which uses the first
 * manager alive or makes one, or from a TimerManager directly; the returned handle reads and
 * steers the timer. Most callbacks capture locals by reference, so frames may only be stepped
 * while those locals exist.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Timer.h"
#include "engine/tween/TimerManager.h"

using namespace engine;

namespace {

class TimerTest : public ::testing::Test {
 protected:
  maw::test::TestWorld w{maw::test::TestWorld::Options::EighthFrames()};
};

// Three frames give 0.375 s; the fourth gives exactly 0.5 s and fires, so reaching the duration is
// enough. The update callback also runs in the firing frame, hence four recorded values, and the
// eight later frames add none.
TEST_F(TimerTest, FiresOnceAfterItsDuration) {
  int fired = 0;
  std::vector<float> elapsed;
  Timer t = Timer::Register(0.5f, [&] { ++fired; }, [&](float e) { elapsed.push_back(e); });
  EXPECT_TRUE(GameObject::Find("TimerManager")) << "Register makes a manager when there is none";
  w.step(3);
  EXPECT_EQ(fired, 0);
  EXPECT_FLOAT_EQ(t.GetTimeElapsed(), 0.375f);
  EXPECT_FLOAT_EQ(t.GetTimeRemaining(), 0.125f);
  w.step(1);
  EXPECT_EQ(fired, 1);
  EXPECT_TRUE(t.isCompleted());
  EXPECT_TRUE(t.isDone());
  EXPECT_FLOAT_EQ(t.GetTimeElapsed(), 0.5f);
  w.step(8);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(elapsed, (std::vector<float>{0.125f, 0.25f, 0.375f, 0.5f}));
}

TEST_F(TimerTest, LoopingTimerKeepsItsPhase) {
  // 5/16 s does not divide into 1/8 s frames: each firing is up to a frame late, but never drifts.
  int fired = 0;
  Timer t = Timer::Register(0.3125f, [&] { ++fired; }, {}, true);
  // 5 s are 40 frames and hold exactly 16 periods of 0.3125 s. A timer that restarted from zero at
  // each firing would need 3 whole frames per loop and reach only 13.
  w.advance(5);
  EXPECT_EQ(fired, 16);
  EXPECT_FALSE(t.isDone());
  t.Cancel();
  w.advance(1);
  EXPECT_EQ(fired, 16);
}

TEST_F(TimerTest, RealTimeIgnoresTimeScale) {
  int scaled = 0, real = 0;
  Timer::Register(0.5f, [&] { ++scaled; });
  Timer::Register(0.5f, [&] { ++real; }, {}, false, true);
  Time::SetTimeScale(0.0f);
  w.advance(2);
  EXPECT_EQ(scaled, 0);
  EXPECT_EQ(real, 1);
  Time::SetTimeScale(1.0f);
  // The two frozen seconds gave the scaled timer no time, so it still needs its full 0.5 s.
  w.advance(0.5);
  EXPECT_EQ(scaled, 1);
}

TEST_F(TimerTest, CancelPauseAndResume) {
  int fired = 0;
  Timer cancelled = Timer::Register(0.5f, [&] { ++fired; });
  Timer paused = Timer::Register(0.5f, [&] { ++fired; });
  // The update callback reaches its own handle through this variable, so the assignment must be
  // done before the first frame runs.
  Timer selfCancel;
  selfCancel = Timer::Register(1.0f, [&] { ++fired; }, [&](float e) {
    if (e >= 0.25f) selfCancel.Cancel();
  });
  // Two frames make 0.25 s, the moment at which selfCancel also cancels itself from inside its
  // callback.
  w.step(2);
  cancelled.Cancel();
  paused.Pause();
  w.step(8);
  EXPECT_EQ(fired, 0);
  EXPECT_TRUE(cancelled.isCancelled());
  EXPECT_TRUE(cancelled.isDone());
  EXPECT_FLOAT_EQ(cancelled.GetTimeElapsed(), 0.25f);
  EXPECT_TRUE(selfCancel.isCancelled());
  EXPECT_TRUE(paused.isPaused());
  EXPECT_FLOAT_EQ(paused.GetTimeElapsed(), 0.25f);
  paused.Resume();
  // The paused frames do not count: the timer goes on from 0.25 s, reads 0.375 s now and fires one
  // frame later.
  w.step(1);
  EXPECT_FLOAT_EQ(paused.GetTimeElapsed(), 0.375f);
  w.step(1);
  EXPECT_EQ(fired, 1);
}

TEST_F(TimerTest, CancelAllAndPerManagerCancel) {
  auto* mine = GameObject::Create("mine")->AddComponent<TimerManager>();
  auto* other = GameObject::Create("other")->AddComponent<TimerManager>();
  int a = 0, b = 0, c = 0;
  mine->Register(0.25f, [&] { ++a; });
  other->Register(0.25f, [&] { ++b; });
  Timer viaDefault = Timer::Register(0.25f, [&] { ++c; });  // the first manager alive: mine
  // Stops the timers of this manager only, including the one that Timer::Register placed there;
  // the timer on other still fires.
  mine->CancelAllTimers();
  EXPECT_TRUE(viaDefault.isCancelled());
  w.step(4);
  EXPECT_EQ(a + c, 0);
  EXPECT_EQ(b, 1);

  other->Register(0.25f, [&] { ++b; });
  mine->Register(0.25f, [&] { ++a; });
  Timer::CancelAllRegisteredTimers();
  w.step(4);
  EXPECT_EQ(a, 0);
  // Still 1 from the first round: the second timer on other was cancelled before it could fire.
  EXPECT_EQ(b, 1);
  EXPECT_EQ(mine->activeTimerCount() + other->activeTimerCount(), 0);
}

class Owner : public Component {};

TEST_F(TimerTest, OwnerOrManagerGoneMeansNoFiring) {
  int fired = 0;
  GameObject* go = GameObject::Create("owner");
  auto* owner = go->AddComponent<Owner>();
  // The last three arguments are looping, real time and owner. This timer is tied to the
  // component, the next one to the object itself.
  Timer byComponent = Timer::Register(0.5f, [&] { ++fired; }, [&](float) { ++fired; }, false, false, owner);
  Timer byObject = Timer::Register(0.5f, [&] { ++fired; }, {}, true, false, go);
  w.step(1);
  // The update callback of byComponent has already counted in the first frame, so the count
  // restarts before the owner goes.
  fired = 0;
  Object::DestroyImmediate(go);
  w.step(8);
  EXPECT_EQ(fired, 0);
  EXPECT_TRUE(byComponent.isOwnerDestroyed());
  EXPECT_TRUE(byObject.isDone());

  auto* manager = GameObject::Create("manager")->AddComponent<TimerManager>();
  Timer orphan = manager->Register(0.5f, [&] { ++fired; });
  Object::DestroyImmediate(manager->gameObject());
  w.step(8);
  EXPECT_EQ(fired, 0);
  EXPECT_TRUE(orphan.isCancelled());
}

TEST_F(TimerTest, CallbacksMayRegisterAndDestroy) {
  auto* manager = GameObject::Create("manager")->AddComponent<TimerManager>();
  int chained = 0;
  // This manager is the only one alive, so the inner Register adds to it in the middle of its own
  // update. The outer timer fires in frame 2 and the inner one in frame 4; counting frame 2 for
  // both would fire it in frame 3.
  manager->Register(0.25f, [&] {
    // Starts counting in this frame: fires a quarter of a second later.
    Timer::Register(0.25f, [&] { ++chained; });
  });
  w.step(3);
  EXPECT_EQ(chained, 0);
  w.step(1);
  EXPECT_EQ(chained, 1);

  // A timer that destroys its own manager mid-update, with another timer behind it.
  int behind = 0;
  manager->Register(0.125f, [manager] { Object::DestroyImmediate(manager->gameObject()); });
  // Due in the same frame as the timer before it, which has destroyed the manager by then, so it
  // must not run.
  manager->Register(0.125f, [&] { ++behind; });
  w.step(2);
  EXPECT_EQ(behind, 0);
}

TEST_F(TimerTest, ManagerIsARegisteredComponent) {
  ASSERT_NE(ComponentRegistry::instance().Find("TimerManager"), nullptr);
  Component* c = GameObject::Create("svc")->AddComponent("TimerManager");
  ASSERT_NE(dynamic_cast<TimerManager*>(c), nullptr);
  int fired = 0;
  static_cast<TimerManager*>(c)->Register(0.125f, [&] { ++fired; });
  w.step(1);
  EXPECT_EQ(fired, 1);
}

// A handle that was never registered is false and done, and Cancel and Pause on it do nothing.
TEST_F(TimerTest, EmptyHandleReadsDone) {
  Timer none;
  EXPECT_FALSE(none);
  EXPECT_TRUE(none.isDone());
  none.Cancel();
  none.Pause();
  EXPECT_FLOAT_EQ(none.GetTimeElapsed(), 0.0f);
}

}  // namespace
