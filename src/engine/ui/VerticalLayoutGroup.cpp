/*
 * Lays out a column through the inherited two-axis code: each layout pass hands over its axis, 0
 * for horizontal or 1 for vertical, with a flag that stays true.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/scene/ComponentRegistry.h"

namespace engine {

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, true); }
void VerticalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, true); }
void VerticalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, true); }

MAW_COMPONENT(VerticalLayoutGroup) { c.Base<HorizontalOrVerticalLayoutGroup>(); }

}  // namespace engine
