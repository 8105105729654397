/*
 * Starts engine tweens on transforms and images, each bound through SetTarget to the object it
 * changes. The transform methods that take a completion callback pass their tween to Finish; the
 * look-at rotation and the image tweens set their target themselves. No tween is kept here, so a
 * caller gets no handle to stop a single one.
 */
#include "foundation/TweenMgr.h"

#include "engine/core/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"

namespace classic {

namespace {
// An empty callback is not attached, because calling an empty std::function throws
// std::bad_function_call.
void Finish(engine::Tweener tween, engine::Object* target, TweenMgr::Callback onComplete) {
  tween.SetTarget(target);
  if (onComplete) tween.OnComplete(std::move(onComplete));
}
}  // namespace

void TweenMgr::DoMove(engine::Transform* transform, engine::Vector3 endValue, float duration, Callback onComplete) {
  Finish(engine::DOMove(transform, endValue, duration, false), transform, std::move(onComplete));
}

void TweenMgr::DOLocalMove(engine::Transform* transform, engine::Vector3 endValue, float duration,
                           Callback onComplete) {
  Finish(engine::DOLocalMove(transform, endValue, duration, false), transform, std::move(onComplete));
}

void TweenMgr::DOScale(engine::Transform* transform, engine::Vector3 endValue, float duration, Callback onComplete) {
  Finish(engine::DOScale(transform, endValue, duration), transform, std::move(onComplete));
}

void TweenMgr::DORotate(engine::Transform* transform, engine::Vector3 endValue, float duration,
                        Callback onComplete) {
  Finish(engine::DORotate(transform, endValue, duration, engine::RotateMode::Fast), transform,
         std::move(onComplete));
}

void TweenMgr::DORotate(engine::Transform* transform, engine::Vector3 centerPoint, engine::Vector3 endValue,
                        float duration) {
  // The update callback runs after this method has returned, so it holds a Ref and tests it before
  // each LookAt. centerPoint is captured by value: moving the centre later does not change where
  // the object faces.
  engine::Ref<engine::Transform> t = transform;
  engine::Tweener tween = engine::DORotate(transform, endValue, duration, engine::RotateMode::Fast);
  tween.SetTarget(transform);
  tween.OnUpdate([t, centerPoint] {
    if (t) t->LookAt(centerPoint);
  });
}

void TweenMgr::DOFade(engine::Image* img, float endValue, float duration) {
  engine::DOFade(img, endValue, duration).SetTarget(img);
}

void TweenMgr::DOColor(engine::Image* img, engine::Color endValue, float duration) {
  engine::DOColor(img, endValue, duration).SetTarget(img);
}

void TweenMgr::KillAllTween() { engine::Tweens::KillAll(false); }

MAW_COMPONENT(TweenMgr) {}

}  // namespace classic
