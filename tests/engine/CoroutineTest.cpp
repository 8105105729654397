/*
 * Checks when the coroutine scheduler resumes each kind of wait and what ends a coroutine early.
 * Runner supplies small coroutines that write to its log, and the fixture steps whole frames and
 * compares that log. Entries carry the frame number, so the tests pin down both the order of
 * resumption and the frame it happens in. A coroutine's body runs up to its first wait inside
 * StartCoroutine, which is why first entries can carry frame 0.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/coroutine/CoroutineScheduler.h"
#include "support/TestWorld.h"

namespace {

using engine::Component;
using engine::Coroutine;
using engine::GameObject;

class Runner : public Component {
 public:
  std::vector<std::string> log;
  bool logLate = false;
  // An entry looks like "f1@1": the text, then the frame count at the time of the call.
  void Note(const std::string& s) { log.push_back(s + "@" + std::to_string(engine::Time::frameCount())); }

  Coroutine Seconds(float s) {
    Note("start");
    co_await engine::WaitSeconds(s);
    Note("after " + std::to_string(s));
  }
  Coroutine Frames() {
    co_await engine::NextFrame();
    Note("f1");
    co_await engine::NextFrame();
    Note("f2");
  }
  Coroutine Inner() {
    co_await engine::NextFrame();
    Note("inner done");
  }
  Coroutine Outer() {
    Note("outer");
    co_await Inner();
    Note("outer resumed");
  }
  bool flag = false;
  Coroutine Until() {
    // The condition reads the member through this, so a later change to flag is seen when the
    // condition is checked again.
    co_await engine::WaitUntil([this] { return flag; });
    Note("until");
  }
  Coroutine EndOfFrame() {
    co_await engine::WaitEndOfFrame();
    Note("eof");
  }
  Coroutine Forever() {
    // Has no end of its own, so a stopped state in the tests must come from outside.
    while (true) {
      co_await engine::NextFrame();
      Note("tick");
    }
  }
  Coroutine Realtime() {
    co_await engine::WaitRealtime(0.5f);
    Note("real");
  }
  Coroutine Throws() {
    // Waiting first moves the throw out of StartCoroutine and into a later frame.
    co_await engine::NextFrame();
    throw std::runtime_error("inside");
  }
  Coroutine WaitsFor(engine::CoroutineHandle h) {
    co_await h;
    Note("other finished");
  }

 protected:
  void LateUpdate() override {
    if (logLate) Note("late");
  }
};

struct CoroutineFixture : ::testing::Test {
  maw::test::TestWorld w;
  // Members are initialised in declaration order, so the TestWorld is already constructed when
  // GameObject::Create runs.
  Runner* r = GameObject::Create("runner")->AddComponent<Runner>();
};

TEST_F(CoroutineFixture, WaitSecondsUsesScaledTimeOnTheFrameItPasses) {
  r->StartCoroutine(r->Seconds(0.5f));
  w.step(29);
  EXPECT_EQ(r->log, std::vector<std::string>{"start@0"});
  w.step(1);  // frame 30: 30/60 s
  EXPECT_EQ(r->log.back(), "after 0.500000@30");
  engine::Time::SetTimeScale(0.5f);
  r->log.clear();
  r->StartCoroutine(r->Seconds(0.5f));
  // At half scale a frame adds 1/120 second, so 0.5 seconds takes 60 frames: started at frame 30,
  // it ends at frame 90.
  w.step(59);
  EXPECT_EQ(r->log.size(), 1u);
  w.step(1);
  EXPECT_EQ(r->log.back(), "after 0.500000@90");
}

TEST_F(CoroutineFixture, NestedCoroutinesResumeTheOuterWhenTheInnerEnds) {
  r->StartCoroutine(r->Outer());
  w.step(1);
  // The outer coroutine resumes in the same frame in which the inner one ends, with no extra frame
  // between them.
  EXPECT_EQ(r->log, (std::vector<std::string>{"outer@0", "inner done@1", "outer resumed@1"}));
}

TEST_F(CoroutineFixture, NextFrameUntilAndEndOfFrame) {
  r->StartCoroutine(r->Frames());
  r->StartCoroutine(r->Until());
  w.step(2);
  r->flag = true;
  r->logLate = true;
  // Drops f1 and f2 from the first two frames, leaving just the order within frame 3.
  r->log.clear();
  r->StartCoroutine(r->EndOfFrame());
  w.step(1);
  // The condition is checked after Update; end-of-frame waits run after LateUpdate.
  EXPECT_EQ(r->log, (std::vector<std::string>{"until@3", "late@3", "eof@3"}));
}

TEST_F(CoroutineFixture, EndOfFrameWaitStartedInAFrameResumesInThatFrame) {
  struct Starter : Component {
    Runner* r = nullptr;
    void Update() override {
      if (engine::Time::frameCount() == 1) r->StartCoroutine(r->EndOfFrame());
    }
  };
  GameObject::Create("s")->AddComponent<Starter>()->r = r;
  r->logLate = true;
  w.step(2);
  // The second frame adds "late@2" alone, which shows that the wait ended in frame 1 and ran once.
  EXPECT_EQ(r->log, (std::vector<std::string>{"late@1", "eof@1", "late@2"}));
}

TEST_F(CoroutineFixture, StopsOnDeactivationDestroyAndRequest) {
  auto h = r->StartCoroutine(r->Forever());
  w.step(2);
  r->gameObject()->SetActive(false);
  // Reactivating before any frame runs does not revive the coroutine: deactivation has already
  // ended it.
  r->gameObject()->SetActive(true);
  w.step(2);
  EXPECT_FALSE(engine::Engine::current().coroutines().IsRunning(h));
  auto h2 = r->StartCoroutine(r->Forever());
  r->StopCoroutine(h2);
  EXPECT_FALSE(engine::Engine::current().coroutines().IsRunning(h2));
  r->StartCoroutine(r->Forever());
  engine::Object::Destroy(r->gameObject());
  w.step(2);
  EXPECT_EQ(engine::Engine::current().coroutines().runningCount(), 0u);
}

TEST_F(CoroutineFixture, DisablingTheComponentDoesNotStopIt) {
  r->StartCoroutine(r->Frames());
  r->SetEnabled(false);
  w.step(2);
  EXPECT_EQ(r->log.back(), "f2@2");
}

TEST_F(CoroutineFixture, RealtimeIgnoresTimeScale) {
  engine::Time::SetTimeScale(0.0f);
  r->StartCoroutine(r->Realtime());
  w.advance(0.52);
  ASSERT_FALSE(r->log.empty());
  // rfind with position 0 tests for a prefix, so the frame number after "real@" does not matter.
  EXPECT_EQ(r->log.back().rfind("real", 0), 0u);
}

TEST_F(CoroutineFixture, AwaitingAHandleAndExceptions) {
  auto h = r->StartCoroutine(r->Frames());
  r->StartCoroutine(r->WaitsFor(h));
  w.step(3);
  // Frames ends in frame 2 and its waiter resumes in that same frame; the third step adds nothing
  // to the log.
  EXPECT_EQ(r->log.back(), "other finished@2");
  r->StartCoroutine(r->Throws());
  w.step(1);
  // The exception reaches the log and does not come out of step().
  EXPECT_TRUE(w.logs().Contains("Exception in a coroutine"));
  EXPECT_TRUE(w.logs().Contains("inside"));
}

TEST_F(CoroutineFixture, InactiveObjectsCannotStartCoroutines) {
  r->gameObject()->SetActive(false);
  EXPECT_FALSE(r->StartCoroutine(r->Frames()));
  EXPECT_TRUE(w.logs().Contains("inactive"));
}

}  // namespace
