#pragma once
#include <functional>

#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {

class Object;
struct Vector2;
struct Vector3;
struct Color;

namespace tweening {
Tweener MakeTo(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
Tweener MakeTo(std::function<int()> getter, std::function<void(int)> setter, int end, float duration);
Tweener MakeTo(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end, float duration);
Tweener MakeTo(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float duration);
Tweener MakeTo(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);
template <class T>
struct ValueOf {
  using type = T;
};
template <>
struct ValueOf<double> {
  using type = float;
};
}  // namespace tweening

// The library's global operations. Tweens are made by the DO* functions (TransformTweens.h, UiTweens.h),
// Sequence::Create() and To() below; they all belong to the current engine.
struct Tweens {
  // Any float, int, Vector2, Vector3 or Color through a getter and a setter; the end value's type picks the kind.
  // Call SetTarget with the object the setter touches so the tween dies with it.
  template <class Getter, class Setter, class T>
  static Tweener To(Getter getter, Setter setter, T end, float duration) {
    using V = typename tweening::ValueOf<T>::type;
    return tweening::MakeTo(std::function<V()>(std::move(getter)), std::function<void(V)>(std::move(setter)),
                            static_cast<V>(end), duration);
  }
  // Calls back once after the delay (a tween: Kill stops it, KillAll drops it).
  static Tween DelayedCall(float delay, std::function<void()> callback, bool unscaledTime = false);

  // Stops every tween where it is (with complete, each jumps to its end first). Returns how many.
  static int KillAll(bool complete = false);
  // Sends every tween with finite loops to its end, firing each OnComplete once.
  static int CompleteAll(bool withCallbacks = false);
  // Tweens that write to this object or were SetTarget to it; a game object also matches tweens of its
  // components and transform.
  static int Kill(const Object* target, bool complete = false);
  static int Complete(const Object* target);
  static int PauseAll();
  static int PlayAll();
  // Root tweens that are playing (not paused, not complete); ActiveCount also counts paused and complete ones.
  static int PlayingCount();
  static int ActiveCount();

  static void SetDefaultEase(Ease ease);
  static Ease defaultEase();
};

}  // namespace engine
