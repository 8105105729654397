/*
 * Moves the hole's camera and scales the hole's body and effects along with it. Zoom and field of
 * view each run as a coroutine in their own slot, while the closing swing is a tween sequence on
 * the camera's transform. Each part may be null and is tested before use, as the owner fills the
 * references later.
 */
#include "classic/HoleCamera.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/rendering/Camera.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace classic {

void HoleCamera::Reset(const engine::Vector3& start) {
  if (parts_.camera) {
    engine::Transform* cam = parts_.camera->transform();
    // A swing still running would pull the camera away from start again, so it is ended before the
    // pose is set.
    engine::Tweens::Kill(cam);
    cam->SetLocalPosition(start);
    cam->SetLocalRotation(engine::Quaternion::Euler(55, 0, 0));
  }
  if (parts_.body) parts_.body->SetLocalScale({1, 1, 1});
}

void HoleCamera::ZoomTo(const engine::Vector3& cameraAt, float bodySize) {
  const Pose from = CurrentPose();
  // Only x and z take the size: bodySize 2 gives a body of (2, 1, 2), and the effects keep their
  // present height.
  const Pose to{cameraAt, {bodySize, 1, bodySize}, {bodySize, from.effect.y, bodySize}};
  zoom_.Run(AnimateZoom(from, to), [&] { Apply(from, to, 1); });
}

HoleCamera::Pose HoleCamera::CurrentPose() const {
  Pose p;
  if (parts_.camera) p.camera = parts_.camera->transform()->localPosition();
  if (parts_.body) p.body = parts_.body->localScale();
  if (parts_.magnetEffect) p.effect = parts_.magnetEffect->localScale();
  return p;
}

void HoleCamera::Apply(const Pose& from, const Pose& to, float t) {
  if (parts_.camera) parts_.camera->transform()->SetLocalPosition(engine::Vector3::Lerp(from.camera, to.camera, t));
  if (parts_.body) parts_.body->SetLocalScale(engine::Vector3::Lerp(from.body, to.body, t));
  // Both effects take the magnet effect's scale.
  engine::Vector3 fx = engine::Vector3::Lerp(from.effect, to.effect, t);
  if (parts_.magnetEffect) parts_.magnetEffect->SetLocalScale(fx);
  if (parts_.speedEffect) parts_.speedEffect->SetLocalScale(fx);
}

// The poses come by value because the coroutine lives on after ZoomTo has returned. t grows by
// twice the frame time, so at 60 frames a second it reaches 1 after about 30 frames.
engine::Coroutine HoleCamera::AnimateZoom(Pose from, Pose to) {
  for (float t = 0; t < 1; t += 2 * engine::Time::deltaTime()) {
    Apply(from, to, t);
    co_await engine::NextFrame();
  }
  Apply(from, to, 1);  // the last frame lands on the new size exactly
}

void HoleCamera::Stretch() {
  float target = parts_.wide ? kNormalFieldOfView : kWideFieldOfView;
  parts_.wide = !parts_.wide;
  fieldOfView_.Run(AnimateFieldOfView(target), [&] {
    if (parts_.camera) parts_.camera->fieldOfView = target;
  });
}

engine::Coroutine HoleCamera::AnimateFieldOfView(float target) {
  for (float t = 0; t < 1; t += 2 * engine::Time::deltaTime()) {
    // Eases from the present value, not from a stored start, so a change of direction midway
    // continues from the width reached.
    if (parts_.camera) parts_.camera->fieldOfView = engine::Mathf::Lerp(parts_.camera->fieldOfView, target, t);
    co_await engine::NextFrame();
  }
  if (parts_.camera) parts_.camera->fieldOfView = target;
}

void HoleCamera::Swing(std::function<void()> done) {
  if (!parts_.camera) return;
  engine::Transform* cam = parts_.camera->transform();
  engine::Sequence group = engine::Sequence::Create();
  // Both tweens start together; the turn is the longer one, so done comes after 1.5 seconds. The
  // camera as target is what lets Reset find and kill the sequence.
  group.Append(engine::DOLocalMove(cam, engine::Vector3{0, 0, 0}, 1.2f))
      .Join(engine::DOLocalRotate(cam, engine::Vector3{90, 0, 0}, 1.5f))
      .SetTarget(cam)
      .OnComplete(std::move(done));
}

}  // namespace classic
