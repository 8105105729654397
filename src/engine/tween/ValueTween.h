/*
 * Implements the tween of a single value: ValueCore reads it through a getter and writes it
 * through a setter, while overloads of Interp, Add and Distance supply the arithmetic for each
 * type. LaunchValue builds a core, and Launch ties it to its object, registers it as a root and
 * returns a handle sharing it. Startup must run before Render, since it fixes the start and end
 * values that Render interpolates. A new value type needs all three helper overloads.
 */
#pragma once
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenCore.h"

namespace engine::tweening {

// Interpolation with exact ends: e == 1 gives the end value itself, so completed tweens land on it.
inline float Interp(float a, float b, float e, bool snap) {
  if (e == 1.0f) return b;
  if (e == 0.0f) return a;
  // The progress is not clamped, so an ease that passes 1 overshoots: 0 to 10 at 1.1 gives 11.
  // Snapping rounds only values in between; an end of 2.5 is still written as 2.5.
  float v = a + (b - a) * e;
  return snap ? std::round(v) : v;
}
inline int Interp(int a, int b, float e, bool) {
  if (e == 1.0f) return b;
  // Rounds to the nearest integer: 0 to 3 at 0.9 is 2.7 and gives 3, where a plain cast would give
  // 2.
  return static_cast<int>(std::lround(static_cast<float>(a) + static_cast<float>(b - a) * e));
}
inline Vector2 Interp(Vector2 a, Vector2 b, float e, bool snap) {
  return {Interp(a.x, b.x, e, snap), Interp(a.y, b.y, e, snap)};
}
inline Vector3 Interp(Vector3 a, Vector3 b, float e, bool snap) {
  return {Interp(a.x, b.x, e, snap), Interp(a.y, b.y, e, snap), Interp(a.z, b.z, e, snap)};
}
// Snapping is ignored, as it would round fractional channels to whole numbers.
inline Color Interp(Color a, Color b, float e, bool) {
  return {Interp(a.r, b.r, e, false), Interp(a.g, b.g, e, false), Interp(a.b, b.b, e, false),
          Interp(a.a, b.a, e, false)};
}

inline float Add(float a, float b) { return a + b; }
inline int Add(int a, int b) { return a + b; }
inline Vector2 Add(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vector3 Add(Vector3 a, Vector3 b) { return a + b; }
inline Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

inline double Distance(float a, float b) { return std::fabs(b - a); }
inline double Distance(int a, int b) { return std::abs(b - a); }
inline double Distance(Vector2 a, Vector2 b) { return Vector2::Distance(a, b); }
inline double Distance(Vector3 a, Vector3 b) { return Vector3::Distance(a, b); }
inline double Distance(Color a, Color b) {
  return std::sqrt((b.r - a.r) * (b.r - a.r) + (b.g - a.g) * (b.g - a.g) + (b.b - a.b) * (b.b - a.b) +
                   (b.a - a.a) * (b.a - a.a));
}

// Speed-based tweens turn their speed (stored as the duration) into seconds once the distance is known.
inline double SpeedToDuration(double distance, double speed) { return speed > 0.0 ? distance / speed : 0.0; }

// A tween of one value through a getter and a setter.
template <class T>
class ValueCore final : public TweenCore {
 public:
  ValueCore(std::function<T()> getter, std::function<void(T)> setter, T end, double seconds)
      : getter_(std::move(getter)), setter_(std::move(setter)), endInput_(end) {
    duration = seconds;
  }
  bool snapping = false;

 protected:
  void Startup() override {
    if (!TargetsAlive() || !getter_) {
      Kill(true);
      return;
    }
    // The start is read here and not at construction, so changes made to the value before the
    // tween starts are respected.
    start_ = getter_();
    end_ = relative ? Add(start_, endInput_) : endInput_;
    // Until now duration held a speed: a distance of 10 at speed 5 becomes 2 seconds. A tween
    // inside a parent keeps its duration unchanged.
    if (speedBased && !parent) duration = SpeedToDuration(Distance(start_, end_), duration);
  }
  // The value depends only on the time reached, not on the previous one, so playback may jump or
  // run backwards.
  void Render(double, double to) override {
    if (!TargetsAlive() || !setter_) {
      Kill(true);
      return;
    }
    // A zero duration avoids the division and lands straight on the end value.
    float e = duration > 0.0 ? Easing::Evaluate(ease, static_cast<float>(to / duration)) : 1.0f;
    setter_(Interp(start_, end_, e, snapping));
  }
  // Dropping the functions also frees what they captured, such as a shared material.
  void Release() override {
    TweenCore::Release();
    getter_ = nullptr;
    setter_ = nullptr;
  }

 private:
  std::function<T()> getter_;
  std::function<void(T)> setter_;
  T endInput_;
  T start_{};
  T end_{};
};

// Registers a new root tween with the current engine.
void RegisterRoot(std::shared_ptr<TweenCore> core);

// Registers a new root tween that writes to `animated` and wraps it in a handle.
template <class Handle, class Core>
Handle Launch(std::shared_ptr<Core> core, Object* animated) {
  // The pointer and its life token are set together before registration, so the system does not
  // receive a half-tied core.
  if (animated) {
    core->animated = animated;
    core->animatedLife = animated->lifeToken();
  }
  // Passed as a copy because the system and the handle share ownership; the last reference is then
  // moved into the handle.
  RegisterRoot(core);
  return Handle(std::move(core));
}

template <class T>
Tweener LaunchValue(Object* animated, std::function<T()> getter, std::function<void(T)> setter, T end,
                    float duration, bool snapping = false) {
  auto core = std::make_shared<ValueCore<T>>(std::move(getter), std::move(setter), end, duration);
  core->snapping = snapping;
  return Launch<Tweener>(std::move(core), animated);
}

}  // namespace engine::tweening
