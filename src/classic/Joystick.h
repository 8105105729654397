#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {
class Canvas;
class Transform;
}  // namespace engine

namespace classic {

// The floating stick of the in-level screen (on "UI_Game/JoyRoot", knob "Stick"). The screen calls the three
// drag operations; a drag gives the hole a unit direction (it always moves at full speed), the knob follows the
// pointer within max_R canvas units.
class Joystick : public engine::Component {
 public:
  Joystick() { DisableFrameHooks(); }

  engine::Ref<engine::Canvas> cs;
  engine::Ref<engine::Transform> stick;
  float max_R = 80;
  engine::Vector2 touch_dir{0, 0};

  engine::Vector2 dir() const { return touch_dir; }

  void on_stick_start_drag();
  // Reads the primary pointer: the direction from the stick's centre, written to Common._joystickPos.
  void on_stick_drag();
  void on_stick_end_drag();

 protected:
  void Start() override;

 private:
  void FindCanvas();
  void PlaceKnob(engine::Vector2 p);
};

}  // namespace classic
