/*
 * Drives tween sequences through a simulated world and checks where transforms stand, which
 * callbacks fired and when. Each test builds a sequence through chained calls, steps the world by
 * whole frames and compares positions with values worked out from the linear ease. The fixture's
 * world supplies the clock that both the tweens and the log marks read. Handles are tested as
 * booleans, since they turn false once their tween has finished or been killed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

class TweenSequenceTest : public ::testing::Test {
 protected:
  Transform* Make(const std::string& name) { return GameObject::Create(name)->transform(); }
  // The linear ease makes position proportional to time, so expected values can be done in the
  // head: 8 units in 1 s is one unit per frame.
  Tweener MoveX(Transform* t, float end, float duration) { return DOMoveX(t, end, duration).SetEase(Ease::Linear); }
  // Records "<what>@<game time>".
  std::function<void()> Mark(const std::string& what) {
    // std::to_string prints six decimals and the cut to five characters leaves three, so 3.000000
    // becomes "3.000". That holds for times below 10 s. The callback keeps a pointer to the
    // fixture and writes to its log.
    return [this, what] { log.push_back(what + "@" + std::to_string(Time::time()).substr(0, 5)); };
  }

  // A frame is an eighth of a second, which binary floats hold exactly, so frame times add up
  // without drift and a step can land right on a boundary.
  maw::test::TestWorld w{maw::test::TestWorld::Options::EighthFrames()};
  std::vector<std::string> log;
};

TEST_F(TweenSequenceTest, AppendJoinInsertCallbacksAndIntervals) {
  Transform* a = Make("a");
  Transform* b = Make("b");
  Transform* c = Make("c");
  Sequence s = Sequence::Create();
  s.Append(MoveX(a, 8, 1))              // 0..1
      .Join(MoveX(b, 8, 2))             // 0..2, with a
      .AppendCallback(Mark("first"))    // at 2
      .Insert(0.5f, MoveX(c, 8, 1))     // 0.5..1.5
      .AppendInterval(1)                // 2..3
      .AppendCallback(Mark("second"))   // at 3
      .PrependInterval(1)               // everything one second later
      .OnComplete(Mark("done"));
  // Append goes after the current end, which the joined 2 s move has pushed to 2. The interval
  // makes that 3 and the prepended second makes it 4; the insert ends at 1.5 and adds nothing.
  EXPECT_FLOAT_EQ(s.Duration(), 4.0f);

  w.step(8);  // 1 s: still in the prepended interval
  EXPECT_FLOAT_EQ(a->position().x, 0.0f);
  EXPECT_FLOAT_EQ(b->position().x, 0.0f);
  // Half a second into the shifted content: a has done 8 × 0.5, b 8 × 0.5 / 2, and c is just
  // starting at 0.5 + 1.
  w.step(4);  // 1.5 s
  EXPECT_FLOAT_EQ(a->position().x, 4.0f);
  EXPECT_FLOAT_EQ(b->position().x, 2.0f);
  EXPECT_FLOAT_EQ(c->position().x, 0.0f);
  // 1.5 s into the content: a is over and holds its end, b is at 8 × 1.5 / 2 = 6, and c reaches
  // its end on this very frame.
  w.step(8);  // 2.5 s
  EXPECT_FLOAT_EQ(a->position().x, 8.0f);
  EXPECT_FLOAT_EQ(b->position().x, 6.0f);
  EXPECT_FLOAT_EQ(c->position().x, 8.0f);
  EXPECT_TRUE(log.empty());
  w.step(12);  // 4 s
  // The marks carry the prepended second too. At 4 s the content's last callback comes before the
  // sequence's own completion.
  EXPECT_EQ(log, (std::vector<std::string>{"first@3.000", "second@4.000", "done@4.000"}));
  EXPECT_FALSE(s);
}

TEST_F(TweenSequenceTest, NestedTweensReadStartValuesWhenReached) {
  Transform* t = Make("t");
  Sequence s = Sequence::Create();
  // The relative end is worked out from the value found when the second tween is reached: 4 + 2 =
  // 6. Reading it at creation, when x was 0, would give 2.
  s.Append(MoveX(t, 4, 0.5f)).Append(DOMoveX(t, 2, 0.5f).SetRelative().SetEase(Ease::Linear));
  w.step(8);
  EXPECT_FLOAT_EQ(t->position().x, 6.0f);  // the second one started from 4, where the first left it
}

TEST_F(TweenSequenceTest, LoopingSequenceFiresItsCallbackOncePerLoop) {
  int calls = 0;
  Sequence s = Sequence::Create();
  s.AppendInterval(0.5f).AppendCallback([&] { ++calls; }).AppendInterval(0.5f).SetLoops(-1);
  // Each loop lasts 1 s with the callback in its middle, so 10 s holds ten calls and none falls on
  // the boundary where the count is taken.
  w.advance(10);
  EXPECT_EQ(calls, 10);

  // Loops shorter than a frame still fire every loop's callback.
  int quick = 0;
  Sequence q = Sequence::Create();
  // A loop of 0.1 s fits inside a 0.125 s frame, so one frame may have to fire callbacks from two
  // loops. The calls fall at 0.05, 0.15 and so on up to 1.95, which makes 20 in 2 s.
  q.AppendInterval(0.05f).AppendCallback([&] { ++quick; }).AppendInterval(0.05f).SetLoops(-1);
  w.advance(2);
  EXPECT_EQ(quick, 20);
}

TEST_F(TweenSequenceTest, CallbacksAtTheEdgesOfRestartAndYoyoLoops) {
  int atStart = 0, atEnd = 0, middle = 0;
  Sequence r = Sequence::Create();
  // The end of one loop and the start of the next share the same instant, so the callbacks there
  // must be neither lost nor fired twice.
  r.AppendCallback([&] { ++atStart; }).AppendInterval(1).AppendCallback([&] { ++atEnd; }).SetLoops(3);
  Sequence y = Sequence::Create();
  y.AppendInterval(0.5f).AppendCallback([&] { ++middle; }).AppendInterval(0.5f).SetLoops(4, LoopType::Yoyo);
  // Long enough for both to finish, at 3 s and 4 s, so the counts also show that nothing fires
  // after the last loop.
  w.advance(5);
  EXPECT_EQ(atStart, 3);
  EXPECT_EQ(atEnd, 3);
  EXPECT_EQ(middle, 4);  // passed once each way per loop
}

TEST_F(TweenSequenceTest, RestartLoopsPutValuesBackAndYoyoPlaysBackwards) {
  Transform* a = Make("a");
  Transform* b = Make("b");
  Sequence r = Sequence::Create();
  // One pass takes 3 s and leaves y at 4. The second pass must put y back to 0 at its start, well
  // before it reaches the y tween again.
  r.Append(MoveX(a, 8, 1)).Append(MoveX(a, 0, 1)).Append(DOMoveY(a, 4, 1).SetEase(Ease::Linear)).SetLoops(2);
  Sequence y = Sequence::Create();
  y.Append(MoveX(b, 8, 1)).Append(DOMoveY(b, 4, 1).SetEase(Ease::Linear)).SetLoops(2, LoopType::Yoyo);
  // a is 0.25 s into its pass, so x is 8 × 0.25 = 2. b has spent 1.25 s of its 2 s way back, so
  // its y move is fully undone and x is 8 × 0.75 = 6.
  w.step(26);  // 3.25 s: a is in its second pass, b on its way back (at 0.75 s of its timeline)
  EXPECT_FLOAT_EQ(a->position().x, 2.0f);
  EXPECT_FLOAT_EQ(a->position().y, 0.0f);
  EXPECT_FLOAT_EQ(b->position().x, 6.0f);
  EXPECT_FLOAT_EQ(b->position().y, 0.0f);
  w.step(6);  // 4 s
  EXPECT_FLOAT_EQ(b->position().x, 0.0f);
  EXPECT_FALSE(y);
}

TEST_F(TweenSequenceTest, SequencesNestAndCountLoopsOfTheirContent) {
  Transform* t = Make("t");
  Transform* u = Make("u");
  Sequence inner = Sequence::Create();
  inner.Append(MoveX(t, 8, 0.5f)).SetLoops(2);
  Sequence outer = Sequence::Create();
  outer.Append(inner).Append(MoveX(u, 8, 1)).OnComplete(Mark("outer"));
  // The inner sequence counts with both its loops, 2 × 0.5 s, followed by the 1 s move.
  EXPECT_FLOAT_EQ(outer.Duration(), 2.0f);
  EXPECT_EQ(Tweens::PlayingCount(), 1);  // only the outer one is a root
  // At 0.75 s the inner sequence is halfway through its second loop, so t has been put back to 0
  // and has climbed to 4 again.
  w.step(6);
  EXPECT_FLOAT_EQ(t->position().x, 4.0f);
  EXPECT_FLOAT_EQ(u->position().x, 0.0f);
  w.step(6);
  EXPECT_FLOAT_EQ(t->position().x, 8.0f);
  EXPECT_FLOAT_EQ(u->position().x, 4.0f);
  w.step(4);
  EXPECT_EQ(log, (std::vector<std::string>{"outer@2.000"}));
}

TEST_F(TweenSequenceTest, NestedEndlessTweenPlaysOneLoop) {
  Transform* t = Make("t");
  Sequence s = Sequence::Create();
  // An endless child would leave the sequence without an end, so it is counted as one loop and a
  // message is logged. The completion can then come at 1 s.
  s.Append(MoveX(t, 8, 1).SetLoops(-1)).OnComplete(Mark("done"));
  EXPECT_TRUE(w.logs().Contains("endless loops"));
  w.step(8);
  EXPECT_FLOAT_EQ(t->position().x, 8.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"done@1.000"}));
}

TEST_F(TweenSequenceTest, KillAndCompleteReachTheContent) {
  Transform* t = Make("t");
  Tweener child = MoveX(t, 8, 1);
  int innerCalls = 0, completes = 0;
  Sequence s = Sequence::Create();
  s.Append(child).AppendCallback([&] { ++innerCalls; }).OnComplete([&] { ++completes; });
  w.step(2);
  // Completing a quarter of the way in jumps the child to its end value and ends it together with
  // its parent.
  s.Complete();
  EXPECT_FLOAT_EQ(t->position().x, 8.0f);
  EXPECT_EQ(innerCalls, 0);  // internal callbacks only with Complete(true)
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(child);

  Sequence k = Sequence::Create();
  Tweener c2 = MoveX(t, 0, 1);
  k.Append(c2).AppendCallback([&] { ++innerCalls; });
  w.step(2);
  // Taken before the kill, because killing must leave the value where it is, neither at the end
  // nor back at the start.
  float mid = t->position().x;
  k.Kill();
  EXPECT_FALSE(c2);
  w.step(10);
  EXPECT_FLOAT_EQ(t->position().x, mid);

  Sequence cb = Sequence::Create();
  cb.Append(MoveX(t, 1, 1)).AppendCallback([&] { ++innerCalls; });
  // No frame has run for this sequence yet, so the callback can only come from Complete(true)
  // itself.
  cb.Complete(true);
  EXPECT_EQ(innerCalls, 1);
}

TEST_F(TweenSequenceTest, CallbackKillingItsSequenceStopsTheRest) {
  Transform* t = Make("t");
  Sequence s;
  int after = 0;
  s = Sequence::Create();
  // All three items sit at time 0 and run in the order they were added. The kill therefore has to
  // stop items due at the same instant: neither the move nor the later callback may run. The
  // lambda holds s by reference, which is why s is declared before it is filled.
  s.AppendCallback([&] { s.Kill(); }).Join(MoveX(t, 8, 1)).InsertCallback(0, [&] { ++after; });
  w.step(8);
  EXPECT_FALSE(s);
  EXPECT_EQ(after, 0);
  EXPECT_FLOAT_EQ(t->position().x, 0.0f);
}

TEST_F(TweenSequenceTest, BadAdditionsAreRefused) {
  Transform* t = Make("t");
  Tweener tw = MoveX(t, 8, 1);
  Sequence a = Sequence::Create();
  Sequence b = Sequence::Create();
  a.Append(tw);
  b.Append(tw);          // already nested
  a.Append(a);           // itself
  a.Append(Tweener{});   // empty
  // Refused additions leave the durations as they were: a has only its first tween and b stays
  // empty.
  EXPECT_FLOAT_EQ(a.Duration(), 1.0f);
  EXPECT_FLOAT_EQ(b.Duration(), 0.0f);
  EXPECT_TRUE(w.logs().Contains("already inside a sequence"));
  EXPECT_TRUE(w.logs().Contains("cannot contain itself"));
}

TEST_F(TweenSequenceTest, DelayedCallRunsOnce) {
  int calls = 0;
  Tween d = Tweens::DelayedCall(0.5f, [&] { ++calls; });
  // Three frames make 0.375 s, still short of the delay; the fourth lands exactly on 0.5 s.
  w.step(3);
  EXPECT_EQ(calls, 0);
  w.step(1);
  EXPECT_EQ(calls, 1);
  w.step(8);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(d);
}

}  // namespace
