#pragma once
#include "engine/ui/UIBehaviour.h"

namespace engine {

class RectTransform;

// Clips the elements below it to its rectangle, for drawing and hit tests (no graphic needed).
class RectMask2D : public UIBehaviour {
 public:
  RectMask2D() : UIBehaviour(kRectMask) { DisableFrameHooks(); }
  RectTransform* rectTransform() const;
};

}  // namespace engine
