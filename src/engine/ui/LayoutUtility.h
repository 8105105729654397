#pragma once

namespace engine {

class RectTransform;

// Sizes a layout asks of an element: among its enabled ILayoutElement components the highest priority with
// a value (>= 0) wins, ties take the largest.
class LayoutUtility {
 public:
  static float GetMinSize(const RectTransform* rect, int axis);
  // At least the min size.
  static float GetPreferredSize(const RectTransform* rect, int axis);
  static float GetFlexibleSize(const RectTransform* rect, int axis);
  static float GetMinWidth(const RectTransform* r) { return GetMinSize(r, 0); }
  static float GetPreferredWidth(const RectTransform* r) { return GetPreferredSize(r, 0); }
  static float GetMinHeight(const RectTransform* r) { return GetMinSize(r, 1); }
  static float GetPreferredHeight(const RectTransform* r) { return GetPreferredSize(r, 1); }
};

}  // namespace engine
