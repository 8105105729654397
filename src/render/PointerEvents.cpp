/*
 * Turns pointer positions and actions into engine input events, appended to the caller's list in
 * the order they are to be seen.
 */
#include "render/PointerEvents.h"

namespace render::pointer {

using engine::InputEvent;
using engine::KeyCode;

// For an 800x600 window drawn at 1600x1200, point (0, 0) becomes (1, 1199) and (799, 599) becomes
// (1599, 1). A window size of 0 falls back to scale 1 instead of dividing by zero.
engine::Vector2 ToPixels(float x, float y, int pw, int ph, int dw, int dh) {
  float sx = pw > 0 ? static_cast<float>(dw) / static_cast<float>(pw) : 1.0f;
  float sy = ph > 0 ? static_cast<float>(dh) / static_cast<float>(ph) : 1.0f;
  // Windows count from the top; the engine from the bottom.
  return {(x + 0.5f) * sx, static_cast<float>(dh) - (y + 0.5f) * sy};
}

void AppendPress(std::vector<InputEvent>& out, bool down, int pointer, engine::Vector2 pixels) {
  InputEvent ev;
  ev.kind = down ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerUp;
  ev.pointer = pointer;
  ev.position = pixels;
  out.push_back(ev);
  InputEvent key;
  key.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
  // Relies on the mouse key codes being consecutive from Mouse0.
  key.key = static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + pointer);
  out.push_back(key);
}

void AppendMove(std::vector<InputEvent>& out, engine::Vector2 pixels) {
  for (int p = 0; p < 3; ++p) {
    InputEvent ev;
    ev.kind = InputEvent::Kind::PointerMove;
    ev.pointer = p;
    ev.position = pixels;
    out.push_back(ev);
  }
}

}  // namespace render::pointer
