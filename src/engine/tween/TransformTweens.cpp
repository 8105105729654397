/*
 * Builds tweens that animate the position, scale, size or anchored position of a transform. The
 * transform is checked first; then LaunchValue gets a getter, a setter, the end value and the
 * duration. A failed check logs a warning and returns an empty Tweener. The variants for world or
 * local space and for one axis funnel into Move, MoveAxis and ScaleAxis, where axis 0, 1 and 2
 * stand for x, y and z. The lambdas capture the raw pointer, so they must not run once the
 * transform is gone.
 */
#include "engine/tween/TransformTweens.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/ValueTween.h"
#include "engine/ui/RectTransform.h"

namespace engine {

using tweening::LaunchValue;

namespace {

// The null test comes first because alive() is called through the pointer. `what` only labels the
// warning, so the single-axis helpers report DOMove, DOLocalMove or DOScale without their axis.
bool Check(const Object* t, const char* what) {
  if (t && t->alive()) return true;
  Debug::LogWarning(std::string(what) + ": the transform is null or destroyed");
  return false;
}

// One component of a vector property, leaving the others to whoever else moves them.
template <class Get, class Set>
Tweener AxisTween(Transform* t, int axis, float end, float duration, bool snapping, Get get, Set set) {
  return LaunchValue<float>(
      t, [t, axis, get] { return (t->*get)()[axis]; },
      [t, axis, get, set](float v) {
        // The whole vector is read again at each write, so just the chosen component changes: with
        // axis 1 and v = 5, a current (2, 3, 4) becomes (2, 5, 4), even if another tween has moved
        // x in the meantime.
        Vector3 p = (t->*get)();
        p[axis] = v;
        (t->*set)(p);
      },
      end, duration, snapping);
}

Tweener Move(Transform* t, Vector3 end, float duration, bool snapping, bool local) {
  if (!Check(t, local ? "DOLocalMove" : "DOMove")) return {};
  // Getter and setter must use the same space; mixing them would start from a world value and
  // write it as a local one, or the reverse.
  if (local)
    return LaunchValue<Vector3>(
        t, [t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, end, duration, snapping);
  return LaunchValue<Vector3>(
      t, [t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, end, duration, snapping);
}

Tweener MoveAxis(Transform* t, int axis, float end, float duration, bool snapping, bool local) {
  if (!Check(t, local ? "DOLocalMove" : "DOMove")) return {};
  if (local) return AxisTween(t, axis, end, duration, snapping, &Transform::localPosition, &Transform::SetLocalPosition);
  return AxisTween(t, axis, end, duration, snapping, &Transform::position, &Transform::SetPosition);
}

Tweener ScaleAxis(Transform* t, int axis, float end, float duration) {
  if (!Check(t, "DOScale")) return {};
  // Snapping is off, since a scale going from 0 to 1 would otherwise jump between whole numbers.
  return AxisTween(t, axis, end, duration, false, &Transform::localScale, &Transform::SetLocalScale);
}

}  // namespace

Tweener DOMove(Transform* t, Vector3 end, float duration, bool snapping) {
  return Move(t, end, duration, snapping, false);
}
Tweener DOMoveX(Transform* t, float end, float duration, bool snapping) {
  return MoveAxis(t, 0, end, duration, snapping, false);
}
Tweener DOMoveY(Transform* t, float end, float duration, bool snapping) {
  return MoveAxis(t, 1, end, duration, snapping, false);
}
Tweener DOMoveZ(Transform* t, float end, float duration, bool snapping) {
  return MoveAxis(t, 2, end, duration, snapping, false);
}
Tweener DOLocalMove(Transform* t, Vector3 end, float duration, bool snapping) {
  return Move(t, end, duration, snapping, true);
}
Tweener DOLocalMoveX(Transform* t, float end, float duration, bool snapping) {
  return MoveAxis(t, 0, end, duration, snapping, true);
}
Tweener DOLocalMoveY(Transform* t, float end, float duration, bool snapping) {
  return MoveAxis(t, 1, end, duration, snapping, true);
}
Tweener DOLocalMoveZ(Transform* t, float end, float duration, bool snapping) {
  return MoveAxis(t, 2, end, duration, snapping, true);
}

Tweener DOScale(Transform* t, Vector3 end, float duration) {
  if (!Check(t, "DOScale")) return {};
  return LaunchValue<Vector3>(
      t, [t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, end, duration);
}
// An end of 2 becomes (2, 2, 2); each axis still starts from its own current scale.
Tweener DOScale(Transform* t, float end, float duration) { return DOScale(t, Vector3{end, end, end}, duration); }
Tweener DOScaleX(Transform* t, float end, float duration) { return ScaleAxis(t, 0, end, duration); }
Tweener DOScaleY(Transform* t, float end, float duration) { return ScaleAxis(t, 1, end, duration); }
Tweener DOScaleZ(Transform* t, float end, float duration) { return ScaleAxis(t, 2, end, duration); }

Tweener DOSizeDelta(RectTransform* t, Vector2 end, float duration, bool snapping) {
  if (!Check(t, "DOSizeDelta")) return {};
  return LaunchValue<Vector2>(
      t, [t] { return t->sizeDelta(); }, [t](Vector2 v) { t->SetSizeDelta(v); }, end, duration, snapping);
}

Tweener DOAnchorPos(RectTransform* t, Vector2 end, float duration, bool snapping) {
  if (!Check(t, "DOAnchorPos")) return {};
  return LaunchValue<Vector2>(
      t, [t] { return t->anchoredPosition(); }, [t](Vector2 v) { t->SetAnchoredPosition(v); }, end, duration,
      snapping);
}

Tweener DOAnchorPosX(RectTransform* t, float end, float duration, bool snapping) {
  if (!Check(t, "DOAnchorPosX")) return {};
  // The setter takes y from the rectangle at each write, so a DOAnchorPosY tween can run at the
  // same time without either undoing the other.
  return LaunchValue<float>(
      t, [t] { return t->anchoredPosition().x; },
      [t](float v) { t->SetAnchoredPosition({v, t->anchoredPosition().y}); }, end, duration, snapping);
}

Tweener DOAnchorPosY(RectTransform* t, float end, float duration, bool snapping) {
  if (!Check(t, "DOAnchorPosY")) return {};
  // Mirror image of DOAnchorPosX: x is read afresh and written back unchanged.
  return LaunchValue<float>(
      t, [t] { return t->anchoredPosition().y; },
      [t](float v) { t->SetAnchoredPosition({t->anchoredPosition().x, v}); }, end, duration, snapping);
}

}  // namespace engine
