#pragma once

namespace engine {

class RectTransform;
class UiNodeCache;

// Applies layout groups and size fitters: sizes bottom-up, then placement top-down, horizontally first, then
// vertically (so heights of wrapped texts see their widths).
class LayoutRebuilder {
 public:
  // Everything under root (root included), on active objects.
  static void RebuildTree(RectTransform* root);
  // The same with the UI system's per-object cache at hand (its per-frame pass).
  static void RebuildTree(RectTransform* root, UiNodeCache& cache);
  // Layout of this element's subtree at once (after adding children in code, when positions are needed in
  // the same frame).
  static void ForceRebuildLayoutImmediate(RectTransform* root) { RebuildTree(root); }
};

}  // namespace engine
