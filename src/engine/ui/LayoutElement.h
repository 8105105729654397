/*
 * Stores layout sizes and answers the ILayoutElement queries straight from those fields, with no
 * calculation passes of its own. The setters only store: they request no new layout, so a change
 * shows when a layout pass next reads it.
 */
#pragma once
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

// Sizes set by hand for layout groups and size fitters (-1: no opinion), or ignoreLayout to keep the element
// out of its parent's layout.
class LayoutElement : public UIBehaviour, public ILayoutElement {
 public:
  LayoutElement() : UIBehaviour(kLayoutElement) { DisableFrameHooks(); }

  bool ignoreLayout() const { return ignoreLayout_; }
  void SetIgnoreLayout(bool v) { ignoreLayout_ = v; }
  float minWidth() const override { return minWidth_; }
  void SetMinWidth(float v) { minWidth_ = v; }
  float minHeight() const override { return minHeight_; }
  void SetMinHeight(float v) { minHeight_ = v; }
  float preferredWidth() const override { return preferredWidth_; }
  void SetPreferredWidth(float v) { preferredWidth_ = v; }
  float preferredHeight() const override { return preferredHeight_; }
  void SetPreferredHeight(float v) { preferredHeight_ = v; }
  float flexibleWidth() const override { return flexibleWidth_; }
  void SetFlexibleWidth(float v) { flexibleWidth_ = v; }
  float flexibleHeight() const override { return flexibleHeight_; }
  void SetFlexibleHeight(float v) { flexibleHeight_ = v; }
  int layoutPriority() const override { return layoutPriority_; }
  void SetLayoutPriority(int v) { layoutPriority_ = v; }

 private:
  // Read by LayoutGroup::CollectChildren, which honours it only while this component is active and
  // enabled.
  bool ignoreLayout_ = false;
  float minWidth_ = -1.0f, minHeight_ = -1.0f;
  float preferredWidth_ = -1.0f, preferredHeight_ = -1.0f;
  float flexibleWidth_ = -1.0f, flexibleHeight_ = -1.0f;
  // One above the 0 of LayoutGroup and ContentLayoutElement, so a size set here beats theirs,
  // while a size left at -1 lets theirs through.
  int layoutPriority_ = 1;
};

}  // namespace engine
