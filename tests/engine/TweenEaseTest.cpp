/*
 * Compares the easing curves with values worked out from their formulas, then checks what all of
 * them share: exact ends, clamping of the time, and names that parse back to the same curve. The
 * functions are called directly, so no world or frame is needed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Ease.h"

using namespace engine;

namespace {

TEST(TweenEaseTest, KnownValuesOfPennerCurves) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // The sine and the cosine of 45 degrees, which the sine curves reach at half time.
  const float s = std::sqrt(0.5f);
  // An Out curve is its In curve mirrored: OutExpo at 0.5 is 1 - 0.03125. An InOut curve runs the
  // In curve at double speed and half height first: InOutBounce at 0.25 is half of InBounce at
  // 0.5, 0.234375 / 2.
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.25f},        {Ease::InQuad, 0.5f, 0.25f},          {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},    {Ease::InOutQuad, 0.75f, 0.875f},     {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},      {Ease::InOutCubic, 0.25f, 0.0625f},   {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuart, 0.5f, 0.9375f},     {Ease::InOutQuart, 0.25f, 0.03125f},  {Ease::InQuint, 0.5f, 0.03125f},
      {Ease::OutQuint, 0.5f, 0.96875f},    {Ease::InOutQuint, 0.75f, 0.984375f}, {Ease::InSine, 0.5f, 1.0f - s},
      {Ease::OutSine, 0.5f, s},            {Ease::InOutSine, 0.25f, 0.5f - 0.5f * s},
      {Ease::InExpo, 0.5f, 0.03125f},      {Ease::OutExpo, 0.5f, 0.96875f},      {Ease::InOutExpo, 0.25f, 0.015625f},
      {Ease::InCirc, 0.5f, 1.0f - std::sqrt(0.75f)},                             {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
      {Ease::InOutCirc, 0.25f, 0.5f * (1.0f - std::sqrt(0.75f))},
      {Ease::InBack, 0.5f, -0.0876975f},   {Ease::OutBack, 0.5f, 1.0876975f},    {Ease::InOutBack, 0.5f, 0.5f},
      {Ease::InElastic, 0.5f, -0.015625f}, {Ease::OutElastic, 0.5f, 1.015625f},  {Ease::InOutElastic, 0.5f, 0.5f},
      {Ease::OutBounce, 0.2f, 0.3025f},    {Ease::OutBounce, 0.5f, 0.765625f},   {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::InOutBounce, 0.25f, 0.1171875f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Easing::Name(c.ease));
    EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 2e-5f) << "at " << c.t;
  }
}

TEST(TweenEaseTest, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
  // Relies on the enumerators running from 0 to InOutBounce without gaps; a curve added after it
  // would not be tested.
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
    Ease e = static_cast<Ease>(i);
    SCOPED_TRACE(Easing::Name(e));
    // Compared exactly on purpose: the plain formula of InExpo gives 2^-10 at 0, not 0.
    EXPECT_EQ(Easing::Evaluate(e, 0.0f), 0.0f);
    EXPECT_EQ(Easing::Evaluate(e, 1.0f), 1.0f);
    EXPECT_EQ(Easing::Evaluate(e, -0.5f), 0.0f);
    EXPECT_EQ(Easing::Evaluate(e, 2.0f), 1.0f);
    // Close to the ends the curves are close to the ends too (no jump at the clamp; Circ is the steepest).
    EXPECT_NEAR(Easing::Evaluate(e, 0.999f), 1.0f, 0.05f);
    // OutCirc is already at about 0.0447 here, which is why the margin is as wide as 0.05.
    EXPECT_NEAR(Easing::Evaluate(e, 0.001f), 0.0f, 0.05f);
    Ease parsed;
    // parsed has no value until Parse succeeds, so a failure must end the test before it is read.
    ASSERT_TRUE(Easing::Parse(Easing::Name(e), parsed));
    EXPECT_EQ(parsed, e);
  }
  Ease unused;
  EXPECT_FALSE(Easing::Parse("Wobbly", unused));
}

}  // namespace
