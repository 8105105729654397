// The layer's frame-driven timers.
#include "AdsFixture.h"

#include "ads/NimbTimer.h"

using maw::test::Variant;
using nimb::NimbTimer;

namespace {

class Timers : public maw::test::AdsTest {
 protected:
  // Frames of 0.25 s add up to whole seconds without rounding in binary, so the tests below can
  // compare times and frame counts exactly.
  void SetUp() override { MakeWorld(Variant::Debug, 0.25); }
};

TEST_F(Timers, TagsStartAt1001AndAreNeverReused) {
  int a = NimbTimer::SetTimeout(1, [] {});
  // Clearing the first timer before making the second is what shows that a freed tag is not handed
  // out again.
  NimbTimer::ClearTimer(a);
  int b = NimbTimer::SetTimeout(1, [] {});
  EXPECT_EQ(a, 1001);
  EXPECT_EQ(b, 1002);
  ASSERT_NE(engine::GameObject::Find("TimerNode"), nullptr);
}

TEST_F(Timers, AnIntervalRunsItsCountThenGoes) {
  std::vector<double> at;
  int tag = NimbTimer::SetInterval(1, [&] { at.push_back(engine::Time::unscaledTime()); }, 3);
  // Four seconds leave room for a fourth call, so the list of three also proves that the count
  // stopped the timer.
  world().advance(4);
  EXPECT_EQ(at, (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(NimbTimer::GetTimer(tag), nullptr);
}

TEST_F(Timers, AClearedTimeoutNeverRunsAndClearingAnUnknownTagChangesNothing) {
  bool ran = false;
  int tag = NimbTimer::SetTimeout(2, [&] { ran = true; });
  world().advance(1);
  NimbTimer::ClearTimer(tag);
  NimbTimer::ClearTimer(424242);
  world().advance(2);
  EXPECT_FALSE(ran);
}

TEST_F(Timers, APeriodShorterThanAFrameFiresOncePerFrameAndKeepsTheRemainder) {
  int fired = 0;
  int tag = NimbTimer::SetInterval(0.1f, [&] { ++fired; }, -1);
  world().step(4);  // 1 s of frames
  EXPECT_EQ(fired, 4);
  // Four frames add 4 x 0.25 = 1.0 and four firings take off 4 x 0.1, which leaves 0.6.
  EXPECT_NEAR(NimbTimer::GetTimer(tag)->tm, 0.6f, 1e-5);
}

TEST_F(Timers, CallerLateRunsOncePerPendingKey) {
  int runs = 0;
  NimbTimer::CallerLate(1, "k", [&] { ++runs; });
  world().advance(0.5);
  // The key is still pending at 0.5 s, so both calls together give one run by 1.5 s. After that
  // run the key is free and a third call counts again.
  NimbTimer::CallerLate(1, "k", [&] { ++runs; });
  world().advance(1);
  EXPECT_EQ(runs, 1);
  NimbTimer::CallerLate(1, "k", [&] { ++runs; });
  world().advance(1);
  EXPECT_EQ(runs, 2);
}

TEST_F(Timers, RemovalsDuringTheWalkSkipNoOtherTimer) {
  // The first timer removes itself and the second one on its first run; the third must still advance that frame.
  int third = 0, added = 0;
  int first = 0, second = 0;
  // The tags are captured by reference because SetInterval returns them only after the callback
  // has been built.
  first = NimbTimer::SetInterval(0.25f, [&] {
    NimbTimer::ClearTimer(first);
    NimbTimer::ClearTimer(second);
    NimbTimer::SetTimeout(0.25f, [&] { ++added; });  // joins this frame's walk
  }, -1);
  second = NimbTimer::SetInterval(0.25f, [] {}, -1);
  NimbTimer::SetInterval(0.5f, [&] { ++third; }, -1);
  world().step(2);
  EXPECT_EQ(third, 1);  // 0.25 + 0.25: both frames counted
  EXPECT_EQ(added, 1);  // added in frame 1, advanced in frame 1
}

TEST_F(Timers, PausingTheApplicationStopsTheClockUnlessInBackgroundMode) {
  int fired = 0;
  NimbTimer::SetTimeout(1, [&] { ++fired; });
  world().engine().SetApplicationPaused(true);
  // Two paused seconds would be enough for the 1 s timeout, so zero firings means that paused time
  // is not counted.
  world().advance(2);
  EXPECT_EQ(fired, 0);
  world().engine().SetApplicationPaused(false);
  world().advance(1);
  EXPECT_EQ(fired, 1);
  engine::GameObject::Find("TimerNode")->GetComponent<NimbTimer>()->isBackground = true;
  NimbTimer::SetTimeout(1, [&] { ++fired; });
  world().engine().SetApplicationPaused(true);
  world().advance(1);
  EXPECT_EQ(fired, 2);
}

}  // namespace
