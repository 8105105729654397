#pragma once
#include <string>

#include "engine/input/KeyCode.h"

namespace render {

// Synthetic device events, queued as if the window system had sent them (tests, demo scripts). Coordinates
// are window points from the top-left, as the window system gives them; key names are SDL's ("A", "Space",
// "Escape", "AC Back", "F5", "Keypad Enter").
namespace device {
enum class WindowEvent { FocusLost, FocusGained, Close };
void PushMouseButton(bool down, int pointer, int x, int y);  // pointer 0 left, 1 right, 2 middle
void PushMouseMotion(int x, int y);
void PushKey(bool down, const std::string& keyName, bool repeat = false);
void PushWindowEvent(WindowEvent what);
// The engine key an SDL key name maps to (None when the engine has no such key).
engine::KeyCode MapKeyName(const std::string& keyName);
}  // namespace device

}  // namespace render
