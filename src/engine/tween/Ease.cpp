/*
 * Computes easing curves and converts between curves and their names. Evaluate settles the two
 * ends itself and passes the open range between them to EvaluateInner, which picks a formula and
 * builds most in-out curves from their in curve. Names and enum values are matched by position in
 * kNames, so the table must follow the order of the enum.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <cstring>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kBack = 1.70158f;          // overshoot of the Back family (about 10 %)
// InOut halves the height of the curve it is given, and the overshoot with it; the larger factor,
// about 2.59, makes up for that.
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElasticPeriod = 0.3f;     // of the In and Out curves; InOut stretches it by 1.5

// Four parabolas that meet at height 1. As n is d squared, the first reaches 1 at t = 1/d; the
// second is centred on 1.5/d, where it dips to 0.75, and is back at 1 half a unit of 1/d later
// (0.25 + 0.75).
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// The quarter-period shift s puts the sine at -1 when t is 1, so the curve ends on 1. At t = 0 it
// is still about -0.0005 off zero, which Evaluate hides.
float InElastic(float t) {
  constexpr float s = kElasticPeriod / 4.0f;
  float u = t - 1.0f;
  return -(std::pow(2.0f, 10.0f * u) * std::sin((u - s) * (2.0f * kPi) / kElasticPeriod));
}

float OutElastic(float t) {
  constexpr float s = kElasticPeriod / 4.0f;
  return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * (2.0f * kPi) / kElasticPeriod) + 1.0f;
}

// The halves join at u = 0, where the sine is -1: the first gives 0.5 and the second -0.5 + 1.
float InOutElastic(float t) {
  constexpr float p = kElasticPeriod * 1.5f, s = p / 4.0f;
  float u = t * 2.0f - 1.0f;
  if (u < 0.0f) return -0.5f * std::pow(2.0f, 10.0f * u) * std::sin((u - s) * (2.0f * kPi) / p);
  return std::pow(2.0f, -10.0f * u) * std::sin((u - s) * (2.0f * kPi) / p) * 0.5f + 1.0f;
}

// The in-out curves are the in curve on the first half and the mirrored out curve on the second.
template <class F>
float InOut(float t, F in) {
  // With a quadratic curve, t = 0.25 gives 0.5 * 0.5 * 0.5 = 0.125 and t = 0.75 gives 1 - 0.125 =
  // 0.875. The halves meet at 0.5 as long as in(1) is 1.
  return t < 0.5f ? in(t * 2.0f) * 0.5f : 1.0f - in((1.0f - t) * 2.0f) * 0.5f;
}

// Needs n of at least 1; smaller values return t unchanged.
float Pow(float t, int n) {
  float r = t;
  for (int i = 1; i < n; ++i) r *= t;
  return r;
}

// Expects t strictly between 0 and 1. InExpo, for one, would give about 0.001 at 0, and the square
// roots of the Circ curves need t within the range.
float EvaluateInner(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine: return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1.0f);
    case Ease::InQuad: return Pow(t, 2);
    case Ease::OutQuad: return 1.0f - Pow(1.0f - t, 2);
    case Ease::InOutQuad: return InOut(t, [](float u) { return Pow(u, 2); });
    case Ease::InCubic: return Pow(t, 3);
    case Ease::OutCubic: return 1.0f - Pow(1.0f - t, 3);
    case Ease::InOutCubic: return InOut(t, [](float u) { return Pow(u, 3); });
    case Ease::InQuart: return Pow(t, 4);
    case Ease::OutQuart: return 1.0f - Pow(1.0f - t, 4);
    case Ease::InOutQuart: return InOut(t, [](float u) { return Pow(u, 4); });
    case Ease::InQuint: return Pow(t, 5);
    case Ease::OutQuint: return 1.0f - Pow(1.0f - t, 5);
    case Ease::InOutQuint: return InOut(t, [](float u) { return Pow(u, 5); });
    case Ease::InExpo: return std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::OutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      return t < 0.5f ? 0.5f * std::pow(2.0f, 10.0f * (2.0f * t - 1.0f))
                      : 0.5f * (2.0f - std::pow(2.0f, -10.0f * (2.0f * t - 1.0f)));
    case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc: return InOut(t, [](float u) { return 1.0f - std::sqrt(1.0f - u * u); });
    case Ease::InBack: return t * t * ((kBack + 1.0f) * t - kBack);
    case Ease::OutBack: {
      float u = t - 1.0f;
      return u * u * ((kBack + 1.0f) * u + kBack) + 1.0f;
    }
    case Ease::InOutBack: return InOut(t, [](float u) { return u * u * ((kBackInOut + 1.0f) * u - kBackInOut); });
    case Ease::InElastic: return InElastic(t);
    case Ease::OutElastic: return OutElastic(t);
    case Ease::InOutElastic: return InOutElastic(t);
    case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return InOut(t, [](float u) { return 1.0f - OutBounce(1.0f - u); });
  }
  // Reached by a value outside the enum, which then acts as Linear, matching the fallback in Name.
  return t;
}

constexpr const char* kNames[] = {
    "Linear",     "InSine",      "OutSine",      "InOutSine",  "InQuad",    "OutQuad",     "InOutQuad",
    "InCubic",    "OutCubic",    "InOutCubic",   "InQuart",    "OutQuart",  "InOutQuart",  "InQuint",
    "OutQuint",   "InOutQuint",  "InExpo",       "OutExpo",    "InOutExpo", "InCirc",      "OutCirc",
    "InOutCirc",  "InBack",      "OutBack",      "InOutBack",  "InElastic", "OutElastic",  "InOutElastic",
    "InBounce",   "OutBounce",   "InOutBounce",
};
constexpr int kCount = static_cast<int>(sizeof(kNames) / sizeof(kNames[0]));
// Compares the number of names only; two names in the wrong order would still compile.
static_assert(kCount == static_cast<int>(Ease::InOutBounce) + 1, "every ease has a name");

}  // namespace

// The first test is negated so that NaN, which fails every comparison, gives 0 instead of reaching
// the formulas.
float Easing::Evaluate(Ease ease, float t) {
  // The ends are exact so that completed tweens land on their end values.
  if (!(t > 0.0f)) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  return EvaluateInner(ease, t);
}

// The match is exact, including case, and out keeps its value when nothing matches.
bool Easing::Parse(const char* name, Ease& out) {
  if (!name) return false;
  for (int i = 0; i < kCount; ++i) {
    if (std::strcmp(kNames[i], name) == 0) {
      out = static_cast<Ease>(i);
      return true;
    }
  }
  return false;
}

const char* Easing::Name(Ease ease) {
  int i = static_cast<int>(ease);
  return i >= 0 && i < kCount ? kNames[i] : "Linear";
}

}  // namespace engine
