#pragma once
#include <string>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

// What an immediate-mode GUI must do for the debug tools. Headless a recorder stands in (HeadlessDebugGui);
// the desktop back end implements it on Dear ImGui. Calls arrive between BeginFrame and EndFrame, once per
// frame, in the order the tools make them; rectangles are in pixels from the top-left of the window.
class DebugGuiBackend {
 public:
  virtual ~DebugGuiBackend() = default;
  virtual void BeginFrame() {}
  virtual void EndFrame() {}
  virtual void Space(float pixels) = 0;
  // width < 0: as wide as the text.
  virtual void Label(const std::string& text, float width) = 0;
  // True in the frame the button was clicked.
  virtual bool Button(const std::string& label) = 0;
  // The new value.
  virtual bool Toggle(const std::string& label, bool value) = 0;
  // The text after this frame's editing; id tells fields apart.
  virtual std::string TextField(const std::string& id, const std::string& text) = 0;
  // A window the user may move by its title; rect comes back moved.
  virtual void BeginWindow(int id, Rect& rect, const std::string& title) = 0;
  virtual void EndWindow() = 0;
  // A scrolling area of this size; scroll comes back scrolled.
  virtual void BeginScrollView(Vector2& scroll, Vector2 size) = 0;
  virtual void EndScrollView() = 0;
};

}  // namespace engine
