#pragma once
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Graphic;
class RectTransform;

// Clips the elements below it to its own rectangle, for drawing and hit tests. It needs a Graphic on the same
// object (its shape); showMaskGraphic false hides that graphic while it still clips.
class Mask : public UIBehaviour {
 public:
  Mask() : UIBehaviour(kMask) { DisableFrameHooks(); }

  bool showMaskGraphic() const { return showMaskGraphic_; }
  void SetShowMaskGraphic(bool v) { showMaskGraphic_ = v; }
  Graphic* graphic() const;
  RectTransform* rectTransform() const;
  // Enabled, on an active object, with a graphic: it clips.
  bool MaskEnabled() const;

 private:
  bool showMaskGraphic_ = true;
};

}  // namespace engine
