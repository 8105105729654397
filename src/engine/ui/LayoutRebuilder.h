#pragma once

namespace engine {

class RectTransform;

// Applies layout groups and size fitters: sizes bottom-up, then placement top-down, horizontally first, then
// vertically (so heights of wrapped texts see their widths).
class LayoutRebuilder {
 public:
  // Everything under root (root included), on active objects.
  static void RebuildTree(RectTransform* root);
  // Layout of this element's subtree at once (after adding children in code, when positions are needed in
  // the same frame).
  static void ForceRebuildLayoutImmediate(RectTransform* root) { RebuildTree(root); }
};

}  // namespace engine
