#pragma once
#include <functional>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "foundation/Singletons.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine

namespace classic {

// One-line tweens of the classic side. Each tween is targeted at the object it moves, so it is dropped without
// touching anything when that object dies. onComplete may be empty.
class TweenMgr : public SceneSingleton<TweenMgr> {
 public:
  using Callback = std::function<void()>;

  TweenMgr() { DisableFrameHooks(); }

  // World position, no snapping.
  void DoMove(engine::Transform* transform, engine::Vector3 endValue, float duration, Callback onComplete = {});
  void DOLocalMove(engine::Transform* transform, engine::Vector3 endValue, float duration, Callback onComplete = {});
  void DOScale(engine::Transform* transform, engine::Vector3 endValue, float duration, Callback onComplete = {});
  // To the Euler angles, the shortest way.
  void DORotate(engine::Transform* transform, engine::Vector3 endValue, float duration, Callback onComplete = {});
  // As DORotate, and after every step the object turns to face centerPoint.
  void DORotate(engine::Transform* transform, engine::Vector3 centerPoint, engine::Vector3 endValue, float duration);
  void DOFade(engine::Image* img, float endValue, float duration);
  void DOColor(engine::Image* img, engine::Color endValue, float duration);
  // Stops every running tween of the game without completing it.
  void KillAllTween();
};

}  // namespace classic
