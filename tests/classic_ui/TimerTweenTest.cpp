/*
 * Checks the timer and tween services in a running world. Each test registers timers or tweens,
 * advances the world past or part of the way through their duration, then looks at the counters
 * and transforms that they changed. Callbacks capture local counters by reference, so the tests
 * end with the work finished, cancelled or killed.
 */
#include <string>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TimerManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "foundation/TimerMgr.h"
#include "foundation/TweenMgr.h"
#include "support/Expect.h"

namespace {

using maw::test::ExpectNear;

using classic::TimerMgr;
using classic::TweenMgr;
using engine::Vector3;

struct FacadeTest : ::testing::Test {
  maw::test::TestWorld w{maw::test::ClassicUiOptions()};
};

TEST_F(FacadeTest, TimersRunOnTheServicesOwnManager) {
  TimerMgr* timers = TimerMgr::Instance();
  ASSERT_TRUE(timers->_timerManager);
  // The manager sits on the service's own object, so the two share one lifetime.
  EXPECT_EQ(timers->_timerManager->gameObject(), timers->gameObject());
  int once = 0, loops = 0, updates = 0;
  timers->Register(0.5f, [&] { ++once; });
  // This timer repeats and also has a callback that runs while it is counting.
  timers->Register(0.25f, [&] { ++loops; }, [&](float) { ++updates; }, true, true);
  w.advance(0.45);
  EXPECT_EQ(once, 0);
  w.advance(0.1);
  EXPECT_EQ(once, 1);
  // After 0.55 seconds the 0.25 second timer has fired at about 0.25 and 0.5, so twice.
  EXPECT_EQ(loops, 2);
  EXPECT_GT(updates, 20);
  timers->CancelAllTimers();
  // Long enough for four more loops if the timer had survived the cancel.
  w.advance(1.0);
  EXPECT_EQ(once, 1);
  EXPECT_EQ(loops, 2);
}

TEST_F(FacadeTest, TweensReachTheirEndsAndCallBack) {
  TweenMgr* tweens = TweenMgr::Instance();
  auto* parent = engine::GameObject::Create("Parent");
  // The offset parent shows that DoMove works in world space: A has to end at world (0, 5, 0),
  // which is (-10, 5, 0) relative to the parent.
  parent->transform()->SetPosition({10, 0, 0});
  auto* a = engine::GameObject::Create("A");
  a->transform()->SetParent(parent->transform(), false);
  auto* b = engine::GameObject::Create("B");
  auto* c = engine::GameObject::Create("C");
  int done = 0;
  tweens->DoMove(a->transform(), {0, 5, 0}, 0.5f, [&] { ++done; });
  tweens->DOLocalMove(b->transform(), {1, 2, 3}, 0.5f);
  tweens->DOScale(c->transform(), {2, 2, 2}, 0.5f, {});
  auto* d = engine::GameObject::Create("D");
  tweens->DORotate(d->transform(), {0, 90, 0}, 0.5f, [&] { ++done; });
  auto* e = engine::GameObject::Create("E");
  // This overload also takes a centre point. E stays at the origin, so facing (0, 0, 10) means
  // looking along +z, and this wins over the 45 degree turn.
  tweens->DORotate(e->transform(), Vector3{0, 0, 10}, {0, 45, 0}, 0.5f);
  auto* img = engine::GameObject::Create("Img", true)->AddComponent<engine::Image>();
  tweens->DOFade(img, 0.0f, 0.5f);
  auto* img2 = engine::GameObject::Create("Img2", true)->AddComponent<engine::Image>();
  tweens->DOColor(img2, engine::Color(1, 0, 0, 0.5f), 0.5f);
  w.advance(0.6);
  ExpectNear(a->transform()->position(), {0, 5, 0}, 1e-3f);
  ExpectNear(b->transform()->localPosition(), {1, 2, 3}, 1e-3f);
  ExpectNear(c->transform()->localScale(), {2, 2, 2}, 1e-3f);
  EXPECT_NEAR(d->transform()->eulerAngles().y, 90.0f, 0.01f);
  Vector3 f = e->transform()->forward();
  EXPECT_NEAR(f.z, 1.0f, 1e-3f) << "after each step it faces the centre point";
  EXPECT_NEAR(img->color().a, 0.0f, 1e-4f);
  EXPECT_NEAR(img2->color().r, 1.0f, 1e-4f);
  EXPECT_NEAR(img2->color().g, 0.0f, 1e-4f);
  EXPECT_NEAR(img2->color().a, 0.5f, 1e-4f);
  // Only the move of A and the rotation of D were given a counting callback.
  EXPECT_EQ(done, 2);
}

TEST_F(FacadeTest, TweensOfDestroyedObjectsAreDroppedAndKillAllCompletesNothing) {
  TweenMgr* tweens = TweenMgr::Instance();
  auto* gone = engine::GameObject::Create("Gone");
  auto* kept = engine::GameObject::Create("Kept");
  int done = 0;
  tweens->DoMove(gone->transform(), {5, 0, 0}, 0.5f, [&] { ++done; });
  tweens->DOScale(kept->transform(), {3, 3, 3}, 0.5f, [&] { ++done; });
  w.advance(0.1);
  // Destroyed 0.1 seconds into a 0.5 second tween, so its callback must never run.
  engine::Object::Destroy(gone);
  w.advance(0.1);
  tweens->KillAllTween();
  w.advance(1.0);
  EXPECT_EQ(done, 0);
  // Killed after about 0.2 of 0.5 seconds, the scale stays part of the way instead of jumping to
  // 3.
  EXPECT_LT(kept->transform()->localScale().x, 3.0f);
  EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
}

}  // namespace
