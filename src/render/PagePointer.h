#pragma once
#include <vector>

#include "engine/input/InputBackend.h"

namespace render {

// A page's mouse and touches as the engine's pointer, the same events the desktop's mouse gives: mouse buttons
// are pointers 0 (left), 1 (right) and 2 (middle); the first finger down is pointer 0 until it lifts, and
// other fingers meanwhile are ignored (the game uses one touch). Positions arrive in CSS pixels from the
// canvas's top-left and leave in drawing-buffer pixels from the bottom-left.
class PagePointer {
 public:
  struct Touch {
    long id = 0;
    double x = 0, y = 0;
  };

  // The canvas's CSS size and its drawing buffer.
  void SetCanvas(double cssWidth, double cssHeight, int bufferWidth, int bufferHeight);

  // button: the DOM's (0 main, 1 middle, 2 secondary).
  void MouseButton(bool down, int button, double x, double y, std::vector<engine::InputEvent>& out);
  void MouseMove(double x, double y, std::vector<engine::InputEvent>& out);
  // The touches that changed in one touch event; ends and cancels both lift.
  void TouchStart(const std::vector<Touch>& changed, std::vector<engine::InputEvent>& out);
  void TouchMove(const std::vector<Touch>& changed, std::vector<engine::InputEvent>& out);
  void TouchEnd(const std::vector<Touch>& changed, std::vector<engine::InputEvent>& out);

  bool touching() const { return touching_; }

 private:
  engine::Vector2 ToPixels(double x, double y) const;
  const Touch* Tracked(const std::vector<Touch>& changed) const;

  double cssWidth_ = 1, cssHeight_ = 1;
  int bufferWidth_ = 1, bufferHeight_ = 1;
  bool touching_ = false;
  long touchId_ = 0;
};

}  // namespace render
