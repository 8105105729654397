/*
 * Scrolls a content rectangle by changing its position in response to drags, wheel steps and a
 * per-frame glide or spring. UpdateBounds measures view and content in the view's local space, and
 * CalculateOffset tells how far a proposed move must be corrected to leave no gap at an edge. The
 * handlers measure first, correct the position next, and pass it to SetContentAnchoredPosition,
 * which holds locked axes still. LateUpdate samples velocity during a drag, uses it up afterwards,
 * and reports changes against the previous frame's snapshot.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiEventCodec.h"

namespace engine {

namespace {
// Resistance past an edge: the further out, the less the content follows.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0.0f) return 0.0f;
  // The result approaches viewSize as the overstretch grows and keeps its sign. With a view of
  // 100, an overstretch of 100 gives 100 * (1 - 1 / 1.55), about 35.5.
  return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize * Mathf::Sign(overStretching);
}

// Damped spring step towards target. velocity is read and written back, so the caller must keep it
// between frames; e approximates exp(-x) with a polynomial.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // The floor keeps omega finite when the smoothing time is zero.
  smoothTime = std::fmax(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // Once the step reaches or passes the target it is pinned there and the velocity cleared, so the
  // spring does not swing about the edge.
  if ((target - current > 0.0f) == (out > target)) {
    out = target;
    velocity = 0.0f;
  }
  return out;
}

bool SameBox(Vector2 a0, Vector2 a1, Vector2 b0, Vector2 b1) { return a0 == b0 && a1 == b1; }
}  // namespace

RectTransform* ScrollRect::content() const { return content_.get(); }
RectTransform* ScrollRect::viewport() const { return viewport_.get(); }

RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = viewport_.get()) return v;
  return RectTransform::Of(transform());
}

bool ScrollRect::Active() const { return isActiveAndEnabled() && content_.get() != nullptr; }

// Refreshes both cached boxes. The content's corners go through world space, so its scale and
// rotation count, and the result is the axis-aligned box around them.
void ScrollRect::UpdateBounds() const {
  RectTransform* view = viewRect();
  Rect vr = view ? view->rect() : Rect{};
  viewBounds_ = {vr.min(), vr.max()};
  RectTransform* c = content_.get();
  if (!c || !view) {
    contentBounds_ = {};
    return;
  }
  Vector2 mn{INFINITY, INFINITY}, mx{-INFINITY, -INFINITY};
  for (Vector3 w : c->worldCorners()) {
    Vector3 p = view->InverseTransformPoint(w);
    mn = {std::fmin(mn.x, p.x), std::fmin(mn.y, p.y)};
    mx = {std::fmax(mx.x, p.x), std::fmax(mx.y, p.y)};
  }
  // Content smaller than the view counts as view-sized, placed by its pivot.
  Vector2 size = mx - mn, centre = (mn + mx) * 0.5f;
  Vector2 excess = viewBounds_.size() - size;
  Vector2 pivot = c->pivot();
  for (int a = 0; a < 2; ++a) {
    if (excess[a] > 0.0f) {
      // The padding goes on the side away from the pivot. Content spanning -50..10 in a view of
      // -50..50 with pivot 0 has an excess of 40; its centre moves from -20 to 0 and the box
      // becomes -50..50, so no offset is reported.
      centre[a] -= excess[a] * (pivot[a] - 0.5f);
      size[a] = viewBounds_.size()[a];
    }
  }
  contentBounds_ = {centre - size * 0.5f, centre + size * 0.5f};
}

// Returns the correction to add after moving by delta, from the boxes as last measured. With a
// view of 0..100 and content that would land at 10..210, minOffset is -10 and the content is sent
// back by 10. Gaps within 0.001 are ignored as rounding.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset;
  if (movementType_ == MovementType::Unrestricted) return offset;
  Vector2 mn = contentBounds_.min, mx = contentBounds_.max;
  if (horizontal_) {
    mn.x += delta.x;
    mx.x += delta.x;
    float maxOffset = viewBounds_.max.x - mx.x, minOffset = viewBounds_.min.x - mn.x;
    if (minOffset < -0.001f)
      offset.x = minOffset;
    else if (maxOffset > 0.001f)
      offset.x = maxOffset;
  }
  if (vertical_) {
    mn.y += delta.y;
    mx.y += delta.y;
    float maxOffset = viewBounds_.max.y - mx.y, minOffset = viewBounds_.min.y - mn.y;
    if (maxOffset > 0.001f)
      offset.y = maxOffset;
    else if (minOffset < -0.001f)
      offset.y = minOffset;
  }
  return offset;
}

// Callers must have checked that content is set. The boxes are measured again after a move because
// later offsets and the change test in LateUpdate read them.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  RectTransform* c = content_.get();
  Vector2 cur = c->anchoredPosition();
  if (!horizontal_) position.x = cur.x;
  if (!vertical_) position.y = cur.y;
  if (position != cur) {
    c->SetAnchoredPosition(position);
    UpdateBounds();
  }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
  // A press stops a running glide at once, even if no drag follows.
  if (e.button == PointerEventData::InputButton::Left) velocity_ = Vector2::zero();
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left || !Active()) return;
  UpdateBounds();
  // From where the press began, so the movement before the drag threshold is not lost.
  RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.pressPosition, e.pressEventCamera(),
                                                           pointerStartLocal_);
  contentStartPosition_ = content_->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || e.button != PointerEventData::InputButton::Left || !Active()) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, e.pressEventCamera(), local))
    return;
  UpdateBounds();
  // Worked out from the start of the drag rather than the last event, so edge resistance does not
  // build up from one event to the next.
  Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
  // The boxes were measured at the current position, so the delta has to be relative to it.
  Vector2 offset = CalculateOffset(position - content_->anchoredPosition());
  position += offset;
  if (movementType_ == MovementType::Elastic) {
    for (int a = 0; a < 2; ++a)
      if (offset[a] != 0.0f) position[a] -= RubberDelta(offset[a], viewBounds_.size()[a]);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
  if (e.button == PointerEventData::InputButton::Left) dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
  if (!Active()) return;
  UpdateBounds();
  Vector2 delta = e.scrollDelta;
  delta.y *= -1.0f;  // wheel up moves the content down
  if (vertical_ && !horizontal_) {
    // With one free axis the stronger wheel direction drives it, so a sideways wheel can scroll a
    // vertical list.
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0.0f;
  }
  if (horizontal_ && !vertical_) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0.0f;
  }
  Vector2 position = content_->anchoredPosition() + delta * scrollSensitivity_;
  // Elastic content may overshoot here; LateUpdate springs it back.
  if (movementType_ == MovementType::Clamped) position += CalculateOffset(position - content_->anchoredPosition());
  SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content_.get();
  if (!c) return;
  UpdateBounds();
  // Unscaled time keeps scrolling independent of the game's time scale.
  float dt = Time::unscaledDeltaTime();
  Vector2 offset = CalculateOffset(Vector2::zero());
  if (dt > 0.0f) {
    if (!dragging_ && (offset != Vector2::zero() || velocity_ != Vector2::zero())) {
      Vector2 position = c->anchoredPosition();
      for (int a = 0; a < 2; ++a) {
        if (movementType_ == MovementType::Elastic && offset[a] != 0.0f) {
          float speed = velocity_[a];
          float smooth = scrolling_ ? elasticity_ * 3.0f : elasticity_;
          // The target is the edge itself, and the spring starts from the remaining glide
          // velocity, so a glide runs into it without a jump.
          position[a] = SmoothDamp(position[a], position[a] + offset[a], speed, smooth, dt);
          if (std::fabs(speed) < 1.0f) speed = 0.0f;
          velocity_[a] = speed;
        } else if (inertia_) {
          // The rate is the share of velocity left after one second, whatever the frame rate: at
          // 0.135, a speed of 1000 falls to 135 in a second.
          velocity_[a] *= std::pow(decelerationRate_, dt);
          // Decay alone would approach zero endlessly; below one unit per second the content
          // counts as at rest.
          if (std::fabs(velocity_[a]) < 1.0f) velocity_[a] = 0.0f;
          position[a] += velocity_[a] * dt;
        } else {
          velocity_[a] = 0.0f;
        }
      }
      if (movementType_ == MovementType::Clamped) {
        position += CalculateOffset(position - c->anchoredPosition());
      }
      SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia_ && havePrev_) {
      Vector2 newVelocity = (c->anchoredPosition() - prevPosition_) / dt;
      // Blending evens out jerky pointer input: with dt = 0.02, a fifth of the new reading is
      // taken. The result is what the content glides on with after release.
      velocity_ = Vector2::Lerp(velocity_, newVelocity, dt * 10.0f);
    }
  }
  bool changed = !havePrev_ || !SameBox(viewBounds_.min, viewBounds_.max, prevViewBounds_.min, prevViewBounds_.max) ||
                 !SameBox(contentBounds_.min, contentBounds_.max, prevContentBounds_.min, prevContentBounds_.max) ||
                 c->anchoredPosition() != prevPosition_;
  // The first pass has nothing to compare with, so it records the state without an event.
  bool notify = changed && havePrev_;
  prevViewBounds_ = viewBounds_;
  prevContentBounds_ = contentBounds_;
  prevPosition_ = c->anchoredPosition();
  havePrev_ = true;
  // Invoked after the snapshot is stored, so content moved by a listener is noticed as a change
  // next frame.
  if (notify) onValueChanged.Invoke(normalizedPosition());
}

// With dragging_ cleared, a drag cut off by disabling does not resume on enabling; OnDrag waits
// for a new OnBeginDrag.
void ScrollRect::OnDisable() {
  dragging_ = false;
  scrolling_ = false;
  velocity_ = Vector2::zero();
}

float ScrollRect::NormalizedAxis(int a) const {
  UpdateBounds();
  float hidden = contentBounds_.size()[a] - viewBounds_.size()[a];
  // With nothing hidden the division has no meaning, so the answer is one end or the other.
  if (hidden <= 0.001f) return viewBounds_.min[a] > contentBounds_.min[a] ? 1.0f : 0.0f;
  // View 0..100 and content -50..150 hide 100, giving 50 / 100 = 0.5. The value is not clamped and
  // leaves 0..1 while elastic content is past an edge.
  return (viewBounds_.min[a] - contentBounds_.min[a]) / hidden;
}

Vector2 ScrollRect::normalizedPosition() const { return {NormalizedAxis(0), NormalizedAxis(1)}; }
float ScrollRect::horizontalNormalizedPosition() const { return NormalizedAxis(0); }
float ScrollRect::verticalNormalizedPosition() const { return NormalizedAxis(1); }

void ScrollRect::SetNormalizedPosition(Vector2 v) {
  SetNormalizedPosition(v.x, 0);
  SetNormalizedPosition(v.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int a) {
  RectTransform* c = content_.get();
  if (!c) return;
  // Pending layout could still change the content's size, and the hidden length below depends on
  // it.
  LayoutRebuilder::ForceRebuildLayoutImmediate(c);
  UpdateBounds();
  float hidden = contentBounds_.size()[a] - viewBounds_.size()[a];
  // Inverse of NormalizedAxis: value 0.25 with 200 hidden and a view minimum of 0 puts the
  // content's minimum at -50.
  float contentMin = viewBounds_.min[a] - value * hidden;
  Vector3 lp = c->localPosition();
  float target = (a == 0 ? lp.x : lp.y) + contentMin - contentBounds_.min[a];
  if (std::fabs((a == 0 ? lp.x : lp.y) - target) > 0.01f) {
    if (a == 0)
      lp.x = target;
    else
      lp.y = target;
    // Written directly, so this also moves an axis that is locked for dragging.
    c->SetLocalPosition(lp);
    // Otherwise the remaining glide would carry the content away from the requested position.
    velocity_[a] = 0.0f;
    UpdateBounds();
  }
}

MAW_COMPONENT(ScrollRect) {
  c.Property("content", &ScrollRect::contentRef, &ScrollRect::SetContent)
      .Property("viewport", &ScrollRect::viewportRef, &ScrollRect::SetViewport)
      .Property("horizontal", &ScrollRect::horizontal, &ScrollRect::SetHorizontal)
      .Property("vertical", &ScrollRect::vertical, &ScrollRect::SetVertical)
      .Property("movementType", &ScrollRect::movementType, &ScrollRect::SetMovementType)
      .Property("elasticity", &ScrollRect::elasticity, &ScrollRect::SetElasticity)
      .Property("inertia", &ScrollRect::inertia, &ScrollRect::SetInertia)
      .Property("decelerationRate", &ScrollRect::decelerationRate, &ScrollRect::SetDecelerationRate)
      .Property("scrollSensitivity", &ScrollRect::scrollSensitivity, &ScrollRect::SetScrollSensitivity)
      .Field("onValueChanged", &ScrollRect::onValueChanged);
}

}  // namespace engine
