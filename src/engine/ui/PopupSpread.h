#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace engine {

// On a score pop-up: pop-ups made close together in time start side by side instead of on top of one another
// (each steps along a fixed cycle of sideways offsets, and up a little while the run of pop-ups lasts), and each
// fades out over the last part of its life, so a burst of them stays legible. Offsets are in the parent's
// units; nothing here is random, so a run with pop-ups replays the same.
class PopupSpread : public Component {
 public:
  float step = 80.0f;       // sideways offset unit
  float rise = 30.0f;       // upward step per pop-up of the same run
  float window = 0.3f;      // seconds within which pop-ups count as one run
  float lifetime = 1.0f;    // seconds the owner keeps it
  float fadeFrom = 0.55f;   // fraction of the lifetime after which it fades

  // The offset of the n-th pop-up of a run (0 for the first).
  Vector2 OffsetOf(int n) const;

 protected:
  void Awake() override;
  void Update() override;

 private:
  float age_ = 0.0f;
  float alpha_ = 1.0f;
};

}  // namespace engine
