#pragma once
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace engine {

// One raw input happening, in order. Positions are pixels from the bottom-left of the screen.
struct InputEvent {
  enum class Kind { PointerDown, PointerUp, PointerMove, KeyDown, KeyUp, FocusLost, FocusGained, Quit };
  Kind kind = Kind::PointerMove;
  int pointer = 0;  // 0 is the primary pointer (mouse button 0 or the first touch); 1, 2 more buttons/touches
  Vector2 position;
  KeyCode key = KeyCode::None;
};

// Where input comes from: a device (the desktop back end), a script, or nothing.
class InputBackend {
 public:
  virtual ~InputBackend() = default;
  // Appends what happened up to the given time (seconds of unscaled time since start).
  virtual void Poll(double now, std::vector<InputEvent>& out) = 0;
};

}  // namespace engine
