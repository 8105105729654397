/*
 * Keeps a number within a range and turns presses and drags into changes of it. Pointer events
 * pass MayDrag, then UpdateDrag converts the screen position into a fraction of the track for
 * SetNormalizedValue. That and the range setters end in Set, which clamps, moves the rectangles
 * and fires onValueChanged if asked. offset_ carries the grab point from the press to the drags
 * that follow.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiEventCodec.h"

namespace engine {

void Slider::SetMinValue(float v) {
  min_ = v;
  Set(value_, true);
  UpdateVisuals();
}
void Slider::SetMaxValue(float v) {
  max_ = v;
  // Clamping the stored value again loses the old one: with value 8, lowering the maximum to 5
  // stores 5, and raising it to 10 later still leaves 5.
  Set(value_, true);
  UpdateVisuals();
}
void Slider::SetWholeNumbers(bool v) {
  whole_ = v;
  Set(value_, true);
  UpdateVisuals();
}
void Slider::SetDirection(Direction d) {
  direction_ = d;
  UpdateVisuals();
}

RectTransform* Slider::fillRect() const { return fillRect_.get(); }
RectTransform* Slider::handleRect() const { return handleRect_.get(); }
void Slider::SetFillRect(Ref<RectTransform> r) {
  fillRect_ = r;
  UpdateVisuals();
}
void Slider::SetHandleRect(Ref<RectTransform> r) {
  handleRect_ = r;
  UpdateVisuals();
}

float Slider::ClampValue(float v) const {
  // The ends may come in either order, so a range from 10 down to 0 clamps as well as 0 to 10.
  float lo = std::fmin(min_, max_), hi = std::fmax(min_, max_);
  v = Mathf::Clamp(v, lo, hi);
  if (whole_) v = std::round(v);
  return v;
}

float Slider::value() const { return ClampValue(value_); }

float Slider::normalizedValue() const {
  if (Mathf::Approximately(min_, max_)) return 0.0f;
  return Mathf::InverseLerp(min_, max_, value());
}

void Slider::SetNormalizedValue(float v) { SetValue(Mathf::Lerp(min_, max_, v)); }

void Slider::Set(float v, bool notify) {
  float nv = ClampValue(v);
  if (value_ == nv) {
    // The number can stay the same while the range around it changed, so the rectangles are still
    // refreshed, but listeners hear nothing.
    UpdateVisuals();
    return;
  }
  value_ = nv;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(nv);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  Set(value_, false);
  UpdateVisuals();
}

// With a fraction of 0.25 the fill spans anchors 0 to 0.25 along the axis, or 0.75 to 1 when
// reversed. A Filled image keeps the full rectangle and gets 0.25 as its amount. The other axis
// stays stretched from 0 to 1.
void Slider::UpdateVisuals() {
  float n = normalizedValue();
  int a = axis();
  if (RectTransform* fill = fillRect_.get()) {
    Vector2 amin{0, 0}, amax{1, 1};
    auto* image = fill->GetComponent<Image>();
    if (image && image->type() == Image::Type::Filled) {
      image->SetFillAmount(n);
    } else if (reverse()) {
      amin[a] = 1.0f - n;
    } else {
      amax[a] = n;
    }
    if (fill->anchorMin() != amin) fill->SetAnchorMin(amin);
    if (fill->anchorMax() != amax) fill->SetAnchorMax(amax);
  }
  if (RectTransform* handle = handleRect_.get()) {
    Vector2 amin{0, 0}, amax{1, 1};
    amin[a] = amax[a] = reverse() ? 1.0f - n : n;
    if (handle->anchorMin() != amin) handle->SetAnchorMin(amin);
    if (handle->anchorMax() != amax) handle->SetAnchorMax(amax);
  }
}

bool Slider::MayDrag(const PointerEventData& e) const {
  return isActiveAndEnabled() && IsInteractable() && e.button == PointerEventData::InputButton::Left;
}

void Slider::UpdateDrag(const PointerEventData& e, Camera* cam) {
  RectTransform* handle = handleRect_.get();
  RectTransform* fill = fillRect_.get();
  RectTransform* area = handle ? handle->parentRect() : (fill ? fill->parentRect() : nullptr);
  if (!area) return;
  Rect r = area->rect();
  int a = axis();
  if (r.size()[a] <= 0.0f) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(area, e.position, cam, local)) return;
  local -= r.min();
  // On a track 200 wide with no offset, a pointer 150 from the left gives 0.75, or 0.25 when
  // reversed.
  float v = Mathf::Clamp01((local - offset_)[a] / r.size()[a]);
  SetNormalizedValue(reverse() ? 1.0f - v : v);
}

void Slider::OnPointerDown(PointerEventData& e) {
  if (!MayDrag(e)) return;
  Selectable::OnPointerDown(e);
  // Clearing first drops the offset of an earlier press. A press on the handle then only records
  // where it was grabbed, so the value does not jump; a press elsewhere moves the value to the
  // pointer at once.
  offset_ = Vector2::zero();
  RectTransform* handle = handleRect_.get();
  if (handle && RectTransformUtility::RectangleContainsScreenPoint(handle, e.position, e.enterEventCamera())) {
    Vector2 local;
    if (RectTransformUtility::ScreenPointToLocalPointInRectangle(handle, e.position, e.pressEventCamera(), local))
      offset_ = local;
  } else {
    UpdateDrag(e, e.pressEventCamera());
  }
}

void Slider::OnDrag(PointerEventData& e) {
  if (MayDrag(e)) UpdateDrag(e, e.pressEventCamera());
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

MAW_COMPONENT(Slider) {
  c.Base<Selectable>()
      .Property("fillRect", &Slider::fillRectRef, &Slider::SetFillRect)
      .Property("handleRect", &Slider::handleRectRef, &Slider::SetHandleRect)
      .Property("direction", &Slider::direction, &Slider::SetDirection)
      .Property("minValue", &Slider::minValue, &Slider::SetMinValue)
      .Property("maxValue", &Slider::maxValue, &Slider::SetMaxValue)
      .Property("wholeNumbers", &Slider::wholeNumbers, &Slider::SetWholeNumbers)
      .Property("value", &Slider::value, &Slider::SetValueWithoutNotify)
      .Field("onValueChanged", &Slider::onValueChanged);
}

}  // namespace engine
