/*
 * Turns a transform to a target given in Euler angles, in local or world space. Both public
 * functions go through one helper, which warns and returns an empty tweener for a null or
 * destroyed transform and otherwise launches the core. Startup captures the start pose and derives
 * the end pose; Render blends between the two, so it relies on Startup having run.
 */
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/ValueTween.h"

namespace engine {

namespace tweening {
namespace {

// Rotation to Euler angles: the shortest arc (Fast) or the angles as plain numbers (FastBeyond360).
class RotateCore final : public TweenCore {
 public:
  RotateCore(Transform* t, Vector3 endEuler, double seconds, RotateMode mode, bool local)
      : t_(t), endInput_(endEuler), mode_(mode), local_(local) {
    duration = seconds;
  }

 protected:
  void Startup() override {
    if (!TargetsAlive()) {
      Kill(true);
      return;
    }
    startRotation_ = Read();
    startEuler_ = startRotation_.eulerAngles();
    // Relative angles are added axis by axis: (0, 90, 0) on a start of (0, 30, 0) ends at (0, 120,
    // 0).
    endEuler_ = relative ? startEuler_ + endInput_ : endInput_;
    endRotation_ = Quaternion::Euler(endEuler_);
    // Here duration still holds the speed; the angle to cover, measured the way the mode travels
    // it, turns it into a time.
    if (speedBased && !parent) {
      double degrees = mode_ == RotateMode::Fast ? Quaternion::Angle(startRotation_, endRotation_)
                                                 : Vector3::Distance(startEuler_, endEuler_);
      duration = SpeedToDuration(degrees, duration);
    }
  }

  void Render(double, double to) override {
    if (!TargetsAlive()) {
      Kill(true);
      return;
    }
    float e = duration > 0.0 ? Easing::Evaluate(ease, static_cast<float>(to / duration)) : 1.0f;
    Quaternion q;
    // The ends use the stored rotations, free of rounding from the blend. Between them, a
    // FastBeyond360 turn from 0 to 720 degrees about Y stands at 180 when e is 0.25, while Fast
    // finds equal end rotations and stays put.
    if (e == 1.0f)
      q = endRotation_;
    else if (e == 0.0f)
      q = startRotation_;
    else if (mode_ == RotateMode::Fast)
      q = Quaternion::SlerpUnclamped(startRotation_, endRotation_, e);
    else
      q = Quaternion::Euler(Vector3::LerpUnclamped(startEuler_, endEuler_, e));
    if (local_)
      t_->SetLocalRotation(q);
    else
      t_->SetRotation(q);
  }

 private:
  Quaternion Read() const { return local_ ? t_->localRotation() : t_->rotation(); }

  Transform* t_;
  Vector3 endInput_;
  RotateMode mode_;
  bool local_;
  Quaternion startRotation_, endRotation_;
  Vector3 startEuler_, endEuler_;
};

Tweener Rotate(Transform* t, Vector3 endEuler, float duration, RotateMode mode, bool local) {
  if (!t || !t->alive()) {
    Debug::LogWarning(std::string(local ? "DOLocalRotate" : "DORotate") + ": the transform is null or destroyed");
    return {};
  }
  return Launch<Tweener>(std::make_shared<RotateCore>(t, endEuler, duration, mode, local), t);
}

}  // namespace
}  // namespace tweening

Tweener DORotate(Transform* t, Vector3 endEuler, float duration, RotateMode mode) {
  return tweening::Rotate(t, endEuler, duration, mode, false);
}

Tweener DOLocalRotate(Transform* t, Vector3 endEuler, float duration, RotateMode mode) {
  return tweening::Rotate(t, endEuler, duration, mode, true);
}

}  // namespace engine
