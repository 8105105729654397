#pragma once
#include "engine/core/Component.h"

namespace engine {
class Transform;
}

namespace City {

// The root of a hole skin model "Gulpvale/Prefabs/Player/Skin/Skin<n>". A rotary skin spins by itself and keeps
// the hole's direction ring from turning.
class SkinCtrl : public engine::Component {
 public:
  bool isRotary = false;

  SkinCtrl() { DisableFrameHooks(); }

  // Replaces the skin model under the anchor with skin `index` (skin 0, with a warning, when there is no such
  // skin; the saved index is left as it is). Returns its SkinCtrl, or none.
  static SkinCtrl* Load(engine::Transform* anchor, int index);
};

// Turns its object about its own up axis: rotateSpeed degrees per second, clockwise or not by rotateDir.
class SkinRotate : public engine::Component {
 public:
  bool rotateDir = false;
  float rotateSpeed = 100;
  int axis = 1;

 protected:
  void Awake() override { axis = rotateDir ? 1 : -1; }
  void Update() override;
};

}  // namespace City
