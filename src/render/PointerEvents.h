#pragma once
#include <vector>

#include "engine/input/InputBackend.h"

namespace render::pointer {

// Engine pointer events as both back ends send them, so the game sees the same from a mouse on the desktop and a
// mouse or finger in the browser.

// A point in window (or canvas) points from the top-left to drawing-buffer pixels from the bottom-left, taking
// the point's centre.
engine::Vector2 ToPixels(float x, float y, int pointWidth, int pointHeight, int drawWidth, int drawHeight);
// A press or release of pointer 0..2 (mouse buttons left, right, middle): the pointer event and its mouse key.
void AppendPress(std::vector<engine::InputEvent>& out, bool down, int pointer, engine::Vector2 pixels);
// A move: every pointer follows, so whichever button is held drags at the same place.
void AppendMove(std::vector<engine::InputEvent>& out, engine::Vector2 pixels);

}  // namespace render::pointer
