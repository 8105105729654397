#pragma once
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

// Sizes its own rectangle to the min or preferred size of what is on it (a layout group, a text, an image):
// the usual way to make a scroll view's content as long as its list.
class ContentSizeFitter : public UIBehaviour, public ILayoutSelfController {
 public:
  enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

  ContentSizeFitter() : UIBehaviour(kLayout) { DisableFrameHooks(); }

  FitMode horizontalFit() const { return fit_[0]; }
  void SetHorizontalFit(FitMode m) { fit_[0] = m; }
  FitMode verticalFit() const { return fit_[1]; }
  void SetVerticalFit(FitMode m) { fit_[1] = m; }

  void SetLayoutHorizontal() override { Fit(0); }
  void SetLayoutVertical() override { Fit(1); }

 private:
  void Fit(int axis);

  FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace engine
