/*
 * Resizes a rectangle along one axis at a time to the minimum or preferred size that LayoutUtility
 * reports for it.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::Fit(int axis) {
  auto* rt = RectTransform::Of(transform());
  FitMode mode = fit_[axis];
  if (!rt || mode == FitMode::Unconstrained) return;
  float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
  // The cast relies on the Axis enum using the same numbering as fit_: 0 horizontal, 1 vertical.
  auto a = static_cast<RectTransform::Axis>(axis);
  // A rectangle that already has the size is not written again.
  if (rt->rect().size()[axis] != size) rt->SetSizeWithCurrentAnchors(a, size);
}

MAW_COMPONENT(ContentSizeFitter) {
  c.Property("horizontalFit", &ContentSizeFitter::horizontalFit, &ContentSizeFitter::SetHorizontalFit)
      .Property("verticalFit", &ContentSizeFitter::verticalFit, &ContentSizeFitter::SetVerticalFit);
}

}  // namespace engine
