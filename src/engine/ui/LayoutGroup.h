#pragma once
#include <vector>

#include "engine/ui/UIBehaviour.h"
#include "engine/math/Vector2.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class RectTransform;

// Base of the layout groups: places the active children of its rectangle (those not ignoring layout). Layout
// runs in the UI system's pass before events and before drawing; LayoutRebuilder::ForceRebuildLayoutImmediate
// runs it at once. Children end up anchored to the parent's top-left corner.
class LayoutGroup : public UIBehaviour, public ILayoutElement, public ILayoutController {
 public:
  RectOffset padding() const { return padding_; }
  void SetPadding(RectOffset p) { padding_ = p; }
  TextAnchor childAlignment() const { return childAlignment_; }
  void SetChildAlignment(TextAnchor a) { childAlignment_ = a; }

  void CalculateLayoutInputHorizontal() override;
  float minWidth() const override { return totalMin_.x; }
  float preferredWidth() const override { return totalPreferred_.x; }
  float flexibleWidth() const override { return totalFlexible_.x; }
  float minHeight() const override { return totalMin_.y; }
  float preferredHeight() const override { return totalPreferred_.y; }
  float flexibleHeight() const override { return totalFlexible_.y; }
  int layoutPriority() const override { return 0; }

  RectTransform* rectTransform() const;
  const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }

 protected:
  LayoutGroup() : UIBehaviour(kLayout) { DisableFrameHooks(); }

  void CollectChildren();
  void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
  float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
  float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
  float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
  // Start of content of this size along the axis, after padding and alignment.
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
  float GetAlignmentOnAxis(int axis) const;
  // Places a child along one axis at pos (from the left or top edge), with or without setting its size.
  static void SetChildAlongAxis(RectTransform* rect, int axis, float pos, float scaleFactor = 1.0f);
  static void SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size, float scaleFactor);

  RectOffset padding_;
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;

 private:
  std::vector<RectTransform*> rectChildren_;
  Vector2 totalMin_, totalPreferred_, totalFlexible_;
};

}  // namespace engine
