/*
 * Shakes a transform's local rotation around the pose it has when the tween starts. Startup stores
 * that pose and draws a list of random offsets that begins and ends at zero; Render finds the two
 * offsets around the current progress, blends them and applies the result to the stored pose. The
 * offsets are drawn once, so rendering the same time again gives the same rotation.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/ValueTween.h"

namespace engine {

namespace tweening {
namespace {

// Offsets (Euler degrees) the shake passes through at equal time steps, from zero back to zero. Every shaken
// axis swings to the other side at each step; randomness (0..180) lets a swing fall short by up to
// randomness / 180 of the strength.
std::vector<Vector3> ShakePoints(Random::Stream& r, int steps, Vector3 strength, float randomness, bool fadeOut) {
  // With 4 steps, strength 10, fade-out and no randomness, an axis that begins positive gets 0,
  // 7.5, -5, 2.5, 0.
  std::vector<Vector3> points;
  points.reserve(static_cast<size_t>(steps) + 1);
  points.push_back(Vector3::zero());
  Vector3 sign{r.value() < 0.5f ? -1.0f : 1.0f, r.value() < 0.5f ? -1.0f : 1.0f, r.value() < 0.5f ? -1.0f : 1.0f};
  const float spread = randomness / 180.0f;
  for (int i = 1; i < steps; ++i) {
    float fade = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(steps) : 1.0f;
    Vector3 p;
    for (int k = 0; k < 3; ++k) {
      // With randomness 90 the spread is 0.5, so a full swing of 10 lands between 5 and 10.
      p[k] = sign[k] * strength[k] * fade * (1.0f - spread * r.value());
      sign[k] = -sign[k];
    }
    points.push_back(p);
  }
  points.push_back(Vector3::zero());
  return points;
}

class ShakeRotationCore final : public TweenCore {
 public:
  ShakeRotationCore(Transform* t, double seconds, Vector3 strength, int vibrato, float randomness, bool fadeOut)
      : t_(t), strength_(strength), vibrato_(vibrato), randomness_(randomness), fadeOut_(fadeOut) {
    duration = seconds;
    ease = Ease::Linear;  // equal time per shake
  }

 protected:
  void Startup() override {
    if (!TargetsAlive()) {
      Kill(true);
      return;
    }
    start_ = t_->localRotation();
    // vibrato_ counts steps per second: 10 over 0.1 s gives 1, raised to 2 because a single step
    // would hold only the two zero points and show no movement.
    int steps = std::max(2, static_cast<int>(std::lround(vibrato_ * duration)));
    // The clamp keeps the spread within 0..1, so randomness can shrink a swing but not reverse it.
    points_ = ShakePoints(TweenSystem::Get().random(), steps, strength_, std::clamp(randomness_, 0.0f, 180.0f),
                          fadeOut_);
  }

  void Render(double, double to) override {
    if (!TargetsAlive()) {
      Kill(true);
      return;
    }
    float e = duration > 0.0 ? Easing::Evaluate(ease, static_cast<float>(to / duration)) : 1.0f;
    // Both ends write the stored pose itself, so the object comes back exactly to where it began.
    if (e >= 1.0f || e <= 0.0f || points_.size() < 2) {
      t_->SetLocalRotation(start_);
      return;
    }
    // With 5 points and e at 0.6, f is 2.4: 0.4 of the way from point 2 to point 3.
    float f = e * static_cast<float>(points_.size() - 1);
    // Rounding may lift f to the last index; the cap keeps i + 1 inside the list.
    size_t i = std::min(static_cast<size_t>(f), points_.size() - 2);
    Vector3 offset = Vector3::LerpUnclamped(points_[i], points_[i + 1], f - static_cast<float>(i));
    // Built on the stored pose rather than the current one, so offsets do not add up from frame to
    // frame.
    t_->SetLocalRotation(start_ * Quaternion::Euler(offset));
  }

 private:
  Transform* t_;
  Vector3 strength_;
  int vibrato_;
  float randomness_;
  bool fadeOut_;
  Quaternion start_;
  std::vector<Vector3> points_;
};

}  // namespace
}  // namespace tweening

Tweener DOShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato, float randomness,
                        bool fadeOut) {
  if (!t || !t->alive()) {
    Debug::LogWarning("DOShakeRotation: the transform is null or destroyed");
    return {};
  }
  auto core = std::make_shared<tweening::ShakeRotationCore>(t, duration, strength, std::max(1, vibrato),
                                                            randomness, fadeOut);
  return tweening::Launch<Tweener>(std::move(core), t);
}

Tweener DOShakeRotation(Transform* t, float duration, float strength, int vibrato, float randomness,
                        bool fadeOut) {
  return DOShakeRotation(t, duration, Vector3{strength, strength, strength}, vibrato, randomness, fadeOut);
}

}  // namespace engine
