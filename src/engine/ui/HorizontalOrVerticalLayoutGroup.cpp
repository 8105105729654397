/*
 * Handles rows and columns with the same code, told apart by axis (0 horizontal, 1 vertical) and
 * isVertical. CalcAlongAxis combines the children's sizes into the group's totals, and
 * SetChildrenAlongAxis reads those totals back to divide the actual size, so the calculation for
 * an axis must come before its placement. Both take their numbers from GetChildSizes and
 * ChildScale, which keeps measuring and placing consistent.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <cmath>

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float HorizontalOrVerticalLayoutGroup::ChildScale(RectTransform* child, int axis) const {
  if (!scale_[axis]) return 1.0f;
  Vector3 s = child->localScale();
  return axis == 0 ? s.x : s.y;
}

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, float& min, float& preferred,
                                                    float& flexible) const {
  if (!control_[axis]) {
    // A child whose size the group does not control counts with its present size, as both minimum
    // and preferred.
    min = child->sizeDelta()[axis];
    preferred = min;
    flexible = 0.0f;
  } else {
    min = LayoutUtility::GetMinSize(child, axis);
    preferred = LayoutUtility::GetPreferredSize(child, axis);
    flexible = LayoutUtility::GetFlexibleSize(child, axis);
  }
  // Raises the weight to at least 1 but leaves larger ones alone. It applies to uncontrolled
  // children too: their slot grows while their own size stays.
  if (forceExpand_[axis]) flexible = std::fmax(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  float combinedPadding = static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
  float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0.0f;
  // True when the axis runs across the children: for a column (isVertical) that is axis 0, for a
  // row axis 1.
  bool alongOtherAxis = isVertical != (axis == 1);
  const auto& kids = rectChildren();
  for (RectTransform* child : kids) {
    float mn, pref, flex;
    GetChildSizes(child, axis, mn, pref, flex);
    float s = ChildScale(child, axis);
    mn *= s;
    pref *= s;
    // The weight is scaled as well because placement multiplies the grown size by the scale; this
    // way the shares add up to the surplus.
    flex *= s;
    if (alongOtherAxis) {
      // Across the group the largest child decides, whereas along it sizes and gaps add up.
      totalMin = std::fmax(mn + combinedPadding, totalMin);
      totalPreferred = std::fmax(pref + combinedPadding, totalPreferred);
      totalFlexible = std::fmax(flex, totalFlexible);
    } else {
      totalMin += mn + spacing_;
      totalPreferred += pref + spacing_;
      totalFlexible += flex;
    }
  }
  if (!alongOtherAxis && !kids.empty()) {
    // The loop added one gap per child, one too many. Children of 50 and 70 with spacing 10 and no
    // padding sum to 60 + 80 - 10 = 130.
    totalMin -= spacing_;
    totalPreferred -= spacing_;
  }
  // A child's minimum may exceed its preferred size, so the total is raised to keep the preferred
  // size from falling below the minimum.
  totalPreferred = std::fmax(totalMin, totalPreferred);
  SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  float size = rectTransform()->rect().size()[axis];
  bool controlSize = control_[axis];
  float alignmentOnAxis = GetAlignmentOnAxis(axis);
  bool alongOtherAxis = isVertical != (axis == 1);
  const auto& kids = rectChildren();
  size_t n = kids.size();
  // Reversal changes only which child comes next; positions still advance from the left or top.
  auto childAt = [&](size_t i) { return kids[reverse_ ? n - 1 - i : i]; };
  if (alongOtherAxis) {
    float innerSize = size - static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
    for (size_t i = 0; i < n; ++i) {
      RectTransform* child = childAt(i);
      float mn, pref, flex;
      GetChildSizes(child, axis, mn, pref, flex);
      float s = ChildScale(child, axis);
      // A child with weight may fill the inner size, others stop at their preferred size. With
      // inner size 180, minimum 50 and preferred 100, the result is 180 or 100.
      float required = Mathf::Clamp(innerSize, mn, flex > 0.0f ? size : pref);
      float start = GetStartOffset(axis, required * s);
      if (controlSize) {
        SetChildAlongAxis(child, axis, start, required, s);
      } else {
        // The child keeps its size and is aligned inside its slot: slot 180, child 100 and
        // alignment 0.5 give an offset of 40.
        float offsetInCell = (required - child->sizeDelta()[axis]) * alignmentOnAxis;
        SetChildAlongAxis(child, axis, start + offsetInCell * s, s);
      }
    }
    return;
  }
  float pos = static_cast<float>(axis == 0 ? padding_.left : padding_.top);
  float itemFlexibleMultiplier = 0.0f;
  float surplus = size - GetTotalPreferredSize(axis);
  if (surplus > 0.0f) {
    // If no child can grow, the whole block is aligned within the spare room. Otherwise the room
    // is shared by weight: a surplus of 60 over a total weight of 3 gives 20 per unit.
    if (GetTotalFlexibleSize(axis) == 0.0f) {
      pos = GetStartOffset(axis, GetTotalPreferredSize(axis) -
                                     static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical()));
    } else if (GetTotalFlexibleSize(axis) > 0.0f) {
      itemFlexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
    }
  }
  float minMaxLerp = 0.0f;
  // The test avoids dividing by zero. Between the totals children grow evenly: minimum 100,
  // preferred 200 and size 150 give 0.5, so each sits halfway. Below the minimum the factor is 0
  // and children overflow rather than shrink further.
  if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
    minMaxLerp = Mathf::Clamp01((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
  for (size_t i = 0; i < n; ++i) {
    RectTransform* child = childAt(i);
    float mn, pref, flex;
    GetChildSizes(child, axis, mn, pref, flex);
    float s = ChildScale(child, axis);
    float childSize = Mathf::LerpUnclamped(mn, pref, minMaxLerp) + flex * itemFlexibleMultiplier;
    if (controlSize) {
      SetChildAlongAxis(child, axis, pos, childSize, s);
    } else {
      float offsetInCell = (childSize - child->sizeDelta()[axis]) * alignmentOnAxis;
      SetChildAlongAxis(child, axis, pos + offsetInCell, s);
    }
    // Advances by the slot, not the child's own size, so an uncontrolled child smaller than its
    // slot still leaves the rest of it empty.
    pos += childSize * s + spacing_;
  }
}

MAW_COMPONENT(HorizontalOrVerticalLayoutGroup) {
  using G = HorizontalOrVerticalLayoutGroup;
  c.Base<LayoutGroup>()
      .NoFactory()
      .Property("spacing", &G::spacing, &G::SetSpacing)
      .Property("childForceExpandWidth", &G::childForceExpandWidth, &G::SetChildForceExpandWidth)
      .Property("childForceExpandHeight", &G::childForceExpandHeight, &G::SetChildForceExpandHeight)
      .Property("childControlWidth", &G::childControlWidth, &G::SetChildControlWidth)
      .Property("childControlHeight", &G::childControlHeight, &G::SetChildControlHeight)
      .Property("childScaleWidth", &G::childScaleWidth, &G::SetChildScaleWidth)
      .Property("childScaleHeight", &G::childScaleHeight, &G::SetChildScaleHeight)
      .Property("reverseArrangement", &G::reverseArrangement, &G::SetReverseArrangement);
}

}  // namespace engine
