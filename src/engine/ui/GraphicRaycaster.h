#pragma once
#include "engine/ui/UIBehaviour.h"

namespace engine {

// Put next to a Canvas: its elements (and those of nested canvases without a raycaster of their own) take part
// in UI ray casts, so they receive pointer events and count for "is the pointer over UI". Canvases without one
// (name labels floating over the world, for instance) are drawn but never hit.
class GraphicRaycaster : public UIBehaviour {
 public:
  GraphicRaycaster() : UIBehaviour(kRaycaster) { DisableFrameHooks(); }

  // Elements seen from behind by the event camera are not hit.
  bool ignoreReversedGraphics() const { return ignoreReversedGraphics_; }
  void SetIgnoreReversedGraphics(bool v) { ignoreReversedGraphics_ = v; }

 private:
  bool ignoreReversedGraphics_ = true;
};

}  // namespace engine
