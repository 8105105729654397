/*
 * Turns the pointer's place relative to the stick's rectangle into a unit direction in Common and
 * moves the knob after it. Starting a drag only centres the knob; the direction comes from the
 * drag steps and is zeroed when the drag ends.
 */
#include "classic/Joystick.h"

#include "classic/Common.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace classic {

void Joystick::FindCanvas() {
  engine::GameObject* go = engine::GameObject::Find("Canvas");
  cs = go ? go->GetComponent<engine::Canvas>() : nullptr;
}

void Joystick::Start() {
  FindCanvas();
  if (!cs) engine::Debug::LogWarning("Joystick: no scene object \"Canvas\" with a canvas");
  PlaceKnob({0, 0});
  touch_dir = {0, 0};
}

void Joystick::PlaceKnob(engine::Vector2 p) {
  if (stick) stick->SetLocalPosition({p.x, p.y, 0});
}

void Joystick::on_stick_start_drag() { PlaceKnob({0, 0}); }

void Joystick::on_stick_drag() {
  auto* rect = engine::RectTransform::Of(transform());
  if (!rect) return;
  engine::Vector3 mouse = engine::Input::mousePosition();
  engine::Vector2 p;
  // A stick hidden from the start (a new player's HUD) never ran Start, yet steers all the same.
  if (!cs) FindCanvas();
  engine::Camera* cam = cs ? cs->worldCamera() : nullptr;
  if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {mouse.x, mouse.y}, cam, p)) return;
  float length = p.magnitude();
  // The exact centre has no direction, and the division below would be by zero.
  if (length == 0) {
    touch_dir = {0, 0};
    return;
  }
  // The direction is taken before the knob is held back: a pointer at (120, 160) has length 200
  // and direction (0.6, 0.8), and with max_R 80 the knob stops at (48, 64).
  touch_dir = p / length;
  Common::Instance()._joystickPos = touch_dir;
  if (length >= max_R) p = touch_dir * max_R;
  PlaceKnob(p);
}

void Joystick::on_stick_end_drag() {
  PlaceKnob({0, 0});
  touch_dir = {0, 0};
  // The shared direction outlives the drag, so without this the last one would stay in force.
  Common::Instance()._joystickPos = {0, 0};
}

MAW_COMPONENT(Joystick) {
  c.Field("cs", &Joystick::cs)
      .Field("stick", &Joystick::stick)
      .Field("max_R", &Joystick::max_R)
      .Field("touch_dir", &Joystick::touch_dir);
}

}  // namespace classic
