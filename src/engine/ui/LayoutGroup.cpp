/*
 * Gives layout groups their shared steps: choosing the children that take part, storing total
 * sizes per axis, and turning padding and alignment into positions. The horizontal input pass
 * rebuilds the child list, so it has to run before anything reads rectChildren. Axis 0 is
 * horizontal and axis 1 vertical.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFieldCodecs.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTree.h"

namespace engine {

RectTransform* LayoutGroup::rectTransform() const { return RectTransform::Of(transform()); }

void LayoutGroup::CollectChildren() {
  rectChildren_.clear();
  UiNodeCache& cache = UiSystem::Get().nodeCache();
  for (Transform* t : transform()->children()) {
    auto* rt = RectTransform::Of(t);
    if (!rt || !rt->gameObject()->activeInHierarchy()) continue;
    LayoutElement* e = cache.Get(rt->gameObject()).layoutElement;
    // A disabled LayoutElement cannot take its object out of the layout.
    if (e && e->isActiveAndEnabled() && e->ignoreLayout()) continue;
    rectChildren_.push_back(rt);
  }
}

void LayoutGroup::CalculateLayoutInputHorizontal() { CollectChildren(); }

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
  totalMin_[axis] = totalMin;
  totalPreferred_[axis] = totalPreferred;
  totalFlexible_[axis] = totalFlexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
  return axis == 0 ? HorizontalAlignment(childAlignment_) : VerticalAlignment(childAlignment_);
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  float required = requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
  float available = rectTransform()->rect().size()[axis];
  // For 200 available, 120 of content, padding of 10 on both sides and an alignment of 0.5, the
  // surplus is 60 and the start is 10 + 30 = 40. Content that is too large makes the surplus
  // negative and moves the start back.
  float surplus = available - required;
  return static_cast<float>(axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos, float scaleFactor) {
  SetChildAlongAxis(rect, axis, pos, rect->sizeDelta()[axis], scaleFactor);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size, float scaleFactor) {
  if (!rect) return;
  Vector2 up{0.0f, 1.0f};
  Vector2 pivot = rect->pivot();
  Vector2 sd = rect->sizeDelta();
  sd[axis] = size;
  Vector2 ap = rect->anchoredPosition();
  // Converts an edge distance into a pivot position. Y grows upwards from the top anchor, hence
  // the minus: pos 10, height 40, pivot 0.5 and scale 1 give -30.
  ap[axis] = axis == 0 ? pos + size * pivot.x * scaleFactor : -pos - size * (1.0f - pivot.y) * scaleFactor;
  Vector2 oldAp = rect->anchoredPosition(), oldSd = rect->sizeDelta();
  // Skips the write when anchors, position and size already match, so repeated passes leave a
  // settled child alone.
  bool same = rect->anchorMin().x == 0.0f && rect->anchorMin().y == 1.0f && rect->anchorMax().x == 0.0f &&
              rect->anchorMax().y == 1.0f && oldAp.x == ap.x && oldAp.y == ap.y && oldSd.x == sd.x && oldSd.y == sd.y;
  if (!same) rect->SetLayout(up, up, pivot, ap, sd);
}

MAW_COMPONENT(LayoutGroup) {
  c.NoFactory()
      .Property("padding", &LayoutGroup::padding, &LayoutGroup::SetPadding)
      .Property("childAlignment", &LayoutGroup::childAlignment, &LayoutGroup::SetChildAlignment);
}

}  // namespace engine
