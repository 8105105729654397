#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in a row or a column, spacing between them. With childControlWidth/Height the group sets their
// sizes from their layout sizes (min, preferred, flexible); childForceExpand spreads spare room among them.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing() const { return spacing_; }
  void SetSpacing(float v) { spacing_ = v; }
  bool childForceExpandWidth() const { return forceExpand_[0]; }
  void SetChildForceExpandWidth(bool v) { forceExpand_[0] = v; }
  bool childForceExpandHeight() const { return forceExpand_[1]; }
  void SetChildForceExpandHeight(bool v) { forceExpand_[1] = v; }
  bool childControlWidth() const { return control_[0]; }
  void SetChildControlWidth(bool v) { control_[0] = v; }
  bool childControlHeight() const { return control_[1]; }
  void SetChildControlHeight(bool v) { control_[1] = v; }
  bool childScaleWidth() const { return scale_[0]; }
  void SetChildScaleWidth(bool v) { scale_[0] = v; }
  bool childScaleHeight() const { return scale_[1]; }
  void SetChildScaleHeight(bool v) { scale_[1] = v; }
  bool reverseArrangement() const { return reverse_; }
  void SetReverseArrangement(bool v) { reverse_ = v; }

 protected:
  HorizontalOrVerticalLayoutGroup() = default;
  void CalcAlongAxis(int axis, bool isVertical);
  void SetChildrenAlongAxis(int axis, bool isVertical);

 private:
  void GetChildSizes(RectTransform* child, int axis, float& min, float& preferred, float& flexible) const;
  float ChildScale(RectTransform* child, int axis) const;

  float spacing_ = 0.0f;
  bool forceExpand_[2] = {true, true};
  bool control_[2] = {false, false};
  bool scale_[2] = {false, false};
  bool reverse_ = false;
};

}  // namespace engine
