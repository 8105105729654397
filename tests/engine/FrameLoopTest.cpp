/*
 * Checks how a frame's duration becomes fixed steps, scaled time and real time, and that the
 * random sequence follows the engine's seed.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "support/TestWorld.h"

namespace {

using engine::Component;
using engine::GameObject;

struct StepCounter : Component {
  int fixed = 0, updates = 0;
  float lastFixedDelta = 0;
  void FixedUpdate() override {
    ++fixed;
    // Read inside the fixed step, where deltaTime() gives the fixed interval, not the frame's.
    lastFixedDelta = engine::Time::deltaTime();
  }
  void Update() override { ++updates; }
};

TEST(FrameLoop, FixedStepsComeFromAnAccumulator) {
  maw::test::TestWorld w;
  auto* c = GameObject::Create("c")->AddComponent<StepCounter>();
  w.step(60);  // one second at 60 fps
  EXPECT_EQ(c->updates, 60);
  // 1 second / 0.02 = 50 fixed steps, spread over 60 frames, so some frames run none.
  EXPECT_EQ(c->fixed, 50);
  EXPECT_FLOAT_EQ(c->lastFixedDelta, 0.02f);
  EXPECT_NEAR(engine::Time::time(), 1.0f, 1e-5f);
  EXPECT_EQ(engine::Time::frameCount(), 60);
}

TEST(FrameLoop, LongFramesAreCappedAndScaled) {
  maw::test::TestWorld w;
  auto* c = GameObject::Create("c")->AddComponent<StepCounter>();
  w.engine().Frame(1.0);
  EXPECT_NEAR(engine::Time::deltaTime(), 0.333f, 1e-6f);
  EXPECT_NEAR(engine::Time::unscaledDeltaTime(), 1.0f, 1e-6f);
  // 0.333 / 0.02 = 16.65, so 16 whole steps run. Without the cap, a 1 second frame would call for
  // 50.
  EXPECT_EQ(c->fixed, 16);
  engine::Time::SetTimeScale(0.5f);
  w.engine().Frame(0.1);
  EXPECT_NEAR(engine::Time::deltaTime(), 0.05f, 1e-6f);
  // Real time adds up the uncapped, unscaled frames: 1.0 + 0.1.
  EXPECT_NEAR(engine::Time::realtimeSinceStartup(), 1.1f, 1e-5f);
}

TEST(FrameLoop, SameSeedSameRun) {
  auto run = [](uint64_t seed) {
    engine::EngineConfig cfg;
    cfg.seed = seed;
    // Each run builds its own world and drops it on return, so no draws carry over from one run to
    // the next.
    maw::test::TestWorld w({cfg, 1.0 / 60});
    std::vector<int> out;
    for (int i = 0; i < 8; ++i) out.push_back(engine::Random::Range(0, 1000));
    return out;
  };
  EXPECT_EQ(run(7), run(7));
  EXPECT_NE(run(7), run(8));
}

}  // namespace
