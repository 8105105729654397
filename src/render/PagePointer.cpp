#include "render/PagePointer.h"

#include <cmath>

#include "render/PointerEvents.h"

namespace render {

void PagePointer::SetCanvas(double cssWidth, double cssHeight, int bufferWidth, int bufferHeight) {
  cssWidth_ = cssWidth;
  cssHeight_ = cssHeight;
  bufferWidth_ = bufferWidth;
  bufferHeight_ = bufferHeight;
}

// CSS sizes are fractional after a zoom; the mapping takes them as the whole points they are laid out at.
engine::Vector2 PagePointer::ToPixels(double x, double y) const {
  return pointer::ToPixels(static_cast<float>(x), static_cast<float>(y), static_cast<int>(std::lround(cssWidth_)),
                           static_cast<int>(std::lround(cssHeight_)), bufferWidth_, bufferHeight_);
}

void PagePointer::MouseButton(bool down, int button, double x, double y, std::vector<engine::InputEvent>& out) {
  if (touching_) return;  // a finger is the pointer until it lifts
  static const int kPointerOfButton[3] = {0, 2, 1};
  if (button < 0 || button > 2) return;
  pointer::AppendPress(out, down, kPointerOfButton[button], ToPixels(x, y));
}

void PagePointer::MouseMove(double x, double y, std::vector<engine::InputEvent>& out) {
  if (!touching_) pointer::AppendMove(out, ToPixels(x, y));
}

const PagePointer::Touch* PagePointer::Tracked(const std::vector<Touch>& changed) const {
  if (!touching_) return nullptr;
  for (const Touch& t : changed)
    if (t.id == touchId_) return &t;
  return nullptr;
}

void PagePointer::TouchStart(const std::vector<Touch>& changed, std::vector<engine::InputEvent>& out) {
  if (touching_ || changed.empty()) return;
  touching_ = true;
  touchId_ = changed.front().id;
  engine::Vector2 at = ToPixels(changed.front().x, changed.front().y);
  // The pointer moves to the finger before it presses, as a mouse would have.
  pointer::AppendMove(out, at);
  pointer::AppendPress(out, true, 0, at);
}

void PagePointer::TouchMove(const std::vector<Touch>& changed, std::vector<engine::InputEvent>& out) {
  if (const Touch* t = Tracked(changed)) pointer::AppendMove(out, ToPixels(t->x, t->y));
}

void PagePointer::TouchEnd(const std::vector<Touch>& changed, std::vector<engine::InputEvent>& out) {
  const Touch* t = Tracked(changed);
  if (!t) return;
  pointer::AppendPress(out, false, 0, ToPixels(t->x, t->y));
  touching_ = false;
}

}  // namespace render
