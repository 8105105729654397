/*
 * Steps rotation, shake and path tweens in quarter-second frames and compares the transform with
 * positions and angles worked out by hand. The fixture's TestWorld advances the tweens, and Make
 * creates the transforms they act on. Tweens are started first and read after a step, mostly with
 * linear easing so that progress is simply elapsed time over duration. Rotations are often
 * compared by angle or direction, because the same turn can have several Euler readings.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/Expect.h"
#include "support/TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

using maw::test::ExpectNear;

// A quarter of a second is exact in binary, so four steps make exactly one second and no rounding
// error builds up in the clock.
maw::test::TestWorld::Options QuarterFrames() {
  maw::test::TestWorld::Options o;
  o.frameTime = 0.25;
  return o;
}

class TweenMotionTest : public ::testing::Test {
 protected:
  Transform* Make(const std::string& name, Vector3 position = {}) {
    Transform* t = GameObject::Create(name)->transform();
    t->SetPosition(position);
    return t;
  }

  maw::test::TestWorld w{QuarterFrames()};
};

// ---- Rotation

TEST_F(TweenMotionTest, BeyondThreeSixtyMakesAFullTurnPassingHalfway) {
  Transform* t = Make("t");
  // Start and end are the same orientation, so blending between the two would not move at all. The
  // tween has to count through the angles, which gives 90 degrees a frame.
  DORotate(t, {0, 0, 360}, 1, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  std::vector<float> z;
  for (int i = 0; i < 3; ++i) {
    w.step(1);
    z.push_back(t->eulerAngles().z);
  }
  EXPECT_NEAR(z[0], 90.0f, 1e-2f);
  EXPECT_NEAR(z[1], 180.0f, 1e-2f);
  EXPECT_NEAR(z[2], 270.0f, 1e-2f);
  w.step(1);
  // Compared by angle because the z reading of a completed turn could be close to 0 or close to
  // 360.
  EXPECT_LT(Quaternion::Angle(t->rotation(), Quaternion::identity()), 1e-2f);
}

TEST_F(TweenMotionTest, FastTakesTheShortestWay) {
  Transform* full = Make("full");
  DORotate(full, {0, 0, 360}, 1, RotateMode::Fast).SetEase(Ease::Linear);
  Transform* wrap = Make("wrap");
  wrap->SetEulerAngles({0, 0, 350});
  DORotate(wrap, {0, 0, 10}, 1).SetEase(Ease::Linear);
  Transform* local = Make("local");
  // The parent is turned so that local and world angles differ; a tween that worked on the world
  // rotation would not give 45 about the local x axis.
  GameObject::Create("parent")->transform()->SetEulerAngles({0, 90, 0});
  local->SetParent(GameObject::Find("parent")->transform(), false);
  DOLocalRotate(local, {90, 0, 0}, 1).SetEase(Ease::Linear);
  // Two frames are half of each tween. The way from 350 to 10 is 20 degrees through zero, so its
  // midpoint is 0, while counting down from 350 would pass 180.
  w.step(2);
  EXPECT_LT(Quaternion::Angle(full->rotation(), Quaternion::identity()), 1e-2f);  // 360 is where it is
  float z = wrap->eulerAngles().z;
  EXPECT_TRUE(z < 0.05f || z > 359.95f) << z;  // through 0, not through 180
  ExpectNear(local->localEulerAngles(), {45, 0, 0}, 1e-2f);
}

TEST_F(TweenMotionTest, ShakeRotationStaysWithinStrengthAndEndsWhereItStarted) {
  Transform* t = Make("t");
  Quaternion start = Quaternion::Euler(0, 30, 0);
  t->SetLocalRotation(start);
  DOShakeRotation(t, 2, Vector3{0, 0, 20}, 10, 90);
  float largest = 0.0f;
  // The shake lasts 2 s, or eight frames. Seven are checked for strength here and the eighth,
  // after the loop, for the return to the start.
  for (int i = 0; i < 7; ++i) {
    w.step(1);
    float angle = Quaternion::Angle(start, t->localRotation());
    largest = std::fmax(largest, angle);
    EXPECT_LE(angle, 20.01f);
    // Only the z axis shakes: forward keeps its heading.
    Vector3 f = t->forward();
    EXPECT_NEAR(std::atan2(f.x, f.z) * Mathf::Rad2Deg, 30.0f, 0.5f);
  }
  // Without this, a shake that never moved would pass the other checks.
  EXPECT_GT(largest, 1.0f);
  w.step(1);
  Quaternion end = t->localRotation();
  // Compared by component and with a tight tolerance: the shake must restore the start itself, not
  // just end near it.
  EXPECT_NEAR(end.x, start.x, 1e-6f);
  EXPECT_NEAR(end.y, start.y, 1e-6f);
  EXPECT_NEAR(end.z, start.z, 1e-6f);
  EXPECT_NEAR(end.w, start.w, 1e-6f);
}

// ---- Paths

TEST_F(TweenMotionTest, ClosedSquareAtConstantSpeedLoopsEvery20Seconds) {
  // A walker placed on one side of a square of side 10, walking at 2 units per second: one loop is 40 units.
  Transform* t = Make("walker", {5, 0, 0});
  std::vector<Vector3> corners{{10, 0, 0}, {10, 0, 10}, {0, 0, 10}, {0, 0, 0}};
  // With SetSpeedBased the 2.0 is units per second and not a duration. The first option closes the
  // path back to the start, which makes it 5 + 10 + 10 + 10 + 5, or 40 units, and 20 s.
  PathTweener p = DOPath(t, corners, 2.0f, PathType::Linear, PathMode::Full3D)
                      .SetOptions(true, AxisConstraint::Y, AxisConstraint::X)
                      .SetLookAt(0.01f)
                      .SetSpeedBased()
                      .SetEase(Ease::Linear)
                      .SetLoops(-1, LoopType::Restart);
  w.step(1);
  EXPECT_FLOAT_EQ(p.PathLength(), 40.0f);
  EXPECT_FLOAT_EQ(p.Duration(), 20.0f);
  // Times count from the start of the tween, so the loop advances by the difference to the stop
  // before. One step has already run, which is why now begins at 0.25.
  struct Stop {
    double at;
    Vector3 position;
    Vector3 facing;
  };
  // From the start the corners come in order, 5 s apart, then the walker is back where it started.
  const std::vector<Stop> stops{{1.25, {7.5f, 0, 0}, {1, 0, 0}},  {2.5, {10, 0, 0}, {0, 0, 1}},
                                {7.5, {10, 0, 10}, {-1, 0, 0}}, {10, {5, 0, 10}, {-1, 0, 0}},
                                {12.5, {0, 0, 10}, {0, 0, -1}}, {17.5, {0, 0, 0}, {1, 0, 0}},
                                {20, {5, 0, 0}, {1, 0, 0}},      {22.5, {10, 0, 0}, {0, 0, 1}}};
  double now = 0.25;
  for (const Stop& s : stops) {
    w.advance(s.at - now);
    now = s.at;
    SCOPED_TRACE("at " + std::to_string(s.at));
    ExpectNear(t->position(), s.position, 1e-3f);
    // At a corner the look-ahead point is already round it: the heading points between the two sides.
    Vector3 f = t->forward();
    EXPECT_NEAR(f.y, 0.0f, 1e-4f);
    // Halfway round a corner the heading is 45 degrees off either side, a dot product of about
    // 0.707, so 0.7 just lets it through.
    if (Vector3::Dot(f, s.facing) < 0.7f) ADD_FAILURE() << "facing " << f.x << "," << f.y << "," << f.z;
  }
  EXPECT_TRUE(p.IsPlaying());
}

TEST_F(TweenMotionTest, SegmentTimeIsProportionalToLength) {
  Transform* t = Make("t");
  // The segments are 1 and 9 units long and the whole takes 10 s, so the first waypoint is reached
  // after 1 s. Sharing the time equally between segments would put it at 5 s.
  DOPath(t, {{1, 0, 0}, {1, 0, 9}}, 10).SetEase(Ease::Linear);
  w.advance(1);
  ExpectNear(t->position(), {1, 0, 0}, 1e-3f);
  w.advance(4.5);
  ExpectNear(t->position(), {1, 0, 4.5f}, 1e-3f);
  w.advance(4.5);
  ExpectNear(t->position(), {1, 0, 9}, 1e-3f);
}

TEST_F(TweenMotionTest, LockedAxesHoldTheirStartValues) {
  Transform* t = Make("t", {0, 2, 0});
  // A starting pitch of 10 degrees shows whether the locked x rotation is kept while the walker
  // turns to face its way.
  t->SetEulerAngles({10, 0, 0});
  // Waypoints up and down: height locked, so the walker stays at 2 and measures the path flat.
  DOPath(t, {{4, 7, 0}, {4, -3, 4}}, 8)
      .SetOptions(false, AxisConstraint::Y, AxisConstraint::X)
      .SetLookAt(0.01f)
      .SetEase(Ease::Linear);
  for (int i = 0; i < 8; ++i) {
    w.advance(0.5);
    EXPECT_FLOAT_EQ(t->position().y, 2.0f);
    EXPECT_NEAR(t->eulerAngles().x, 10.0f, 1e-2f);
  }
  ExpectNear(t->position(), {4, 2, 0}, 1e-3f);  // 4 s: the flat length of the first segment
  w.advance(2);
  // Six seconds cover 6 of the 8 flat units: 4 along x and then 2 along z. Counting the climbs in
  // the length would shift both this and the corner.
  ExpectNear(t->position(), {4, 2, 2}, 1e-3f);
}

// A walker facing its path faces it again on the next frame when something else turned it or its parent.
TEST_F(TweenMotionTest, AFacingWalkerTurnsBackWhenItOrItsParentIsTurned) {
  Transform* parent = Make("street");
  Transform* t = Make("walker");
  t->SetParent(parent, true);
  DOPath(t, {{0, 0, 0}, {40, 0, 0}}, 20)
      .SetOptions(false, AxisConstraint::Y, AxisConstraint::X)
      .SetLookAt(0.01f)
      .SetEase(Ease::Linear);
  // The trace text tells which of the three situations failed, since they share this check.
  auto facesTheWay = [&](const char* after) {
    SCOPED_TRACE(after);
    ExpectNear(t->forward(), {1, 0, 0}, 1e-4f);
  };
  w.step(4);
  facesTheWay("walking");
  t->SetRotation(Quaternion::Euler(0, 200, 0));
  w.step(1);
  facesTheWay("turned by hand");
  // The walker is 2.5 units along the path by now, so turning the parent also swings it about 2.2
  // units off the line. The next step must restore its position as well as its heading.
  parent->SetRotation(Quaternion::Euler(0, -60, 0));
  w.step(1);
  facesTheWay("the parent turned");
  EXPECT_NEAR(t->position().z, 0.0f, 1e-3f) << "the path is in the world, whatever the parent does";
}

TEST_F(TweenMotionTest, RelativeLocalPath) {
  Transform* parent = Make("parent", {100, 0, 0});
  Transform* t = Make("t");
  t->SetParent(parent, false);
  t->SetLocalPosition({1, 1, 1});
  // The waypoints are offsets from the starting local position, not from one another: (1, 1, 1)
  // plus (2, 0, 2) ends at (3, 1, 3). Chained offsets would end at x 5.
  DOLocalPath(t, {{2, 0, 0}, {2, 0, 2}}, 1).SetRelative().SetEase(Ease::Linear);
  w.advance(1);
  ExpectNear(t->localPosition(), {3, 1, 3}, 1e-3f);
  ExpectNear(t->position(), {103, 1, 3}, 1e-3f);
}

}  // namespace
