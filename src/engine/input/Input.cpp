/*
 * Turns a stream of input events into per-frame state that game code can query. Sample clears the
 * one-frame flags, gathers pushed events and then the backend's, and passes pointer and key events
 * to Apply, which updates held states and marks the changes. The static Input functions read that
 * state from the current engine's InputManager, so their answers stay the same until the next
 * Sample. Touches are not stored: they are worked out from the pointers on request.
 */
#include "engine/input/Input.h"

#include "engine/core/Engine.h"

namespace engine {

namespace {
InputManager& M() { return Engine::current().input(); }
}  // namespace

std::vector<InputEvent> InputManager::Sample(double now) {
  down_.fill(false);
  up_.fill(false);
  keyDown_.fill(false);
  keyUp_.fill(false);
  lastPos_ = pos_;
  std::vector<InputEvent> events;
  // Swapping empties the queue before the backend and observer run, so an event pushed during
  // either call waits for the next Sample.
  events.swap(queued_);
  const size_t pushed = events.size();
  if (backend_) backend_->Poll(now, events);
  if (observer_) observer_(std::span<const InputEvent>(events).subspan(pushed));
  std::vector<InputEvent> app;
  for (const InputEvent& e : events) {
    switch (e.kind) {
      case InputEvent::Kind::FocusLost:
      case InputEvent::Kind::FocusGained:
      case InputEvent::Kind::Quit: app.push_back(e); break;
      default: Apply(e); break;
    }
  }
  // The delta is the net movement over the sample: moves from x 10 to 30 and back to 15 give 5.
  for (int p = 0; p < kPointers; ++p) delta_[p] = pos_[p] - lastPos_[p];
  return app;
}

void InputManager::Apply(const InputEvent& e) {
  int p = e.pointer;
  bool pointerOk = p >= 0 && p < kPointers;
  size_t k = Index(e.key);
  switch (e.kind) {
    case InputEvent::Kind::PointerDown:
      if (!pointerOk) return;
      pos_[p] = e.position;
      // The flag marks a change, so a repeated press while held raises no second down. A press and
      // release within one sample set both down_ and up_ and leave held_ false.
      if (!held_[p]) down_[p] = true;
      held_[p] = true;
      break;
    case InputEvent::Kind::PointerUp:
      if (!pointerOk) return;
      pos_[p] = e.position;
      if (held_[p]) up_[p] = true;
      held_[p] = false;
      break;
    case InputEvent::Kind::PointerMove:
      if (pointerOk) pos_[p] = e.position;
      break;
    case InputEvent::Kind::KeyDown:
      // Index 0 and indices past the table are dropped, which keeps the writes below inside the
      // arrays.
      if (k == 0 || k >= key_.size()) return;
      if (!key_[k]) keyDown_[k] = true;
      key_[k] = true;
      break;
    case InputEvent::Kind::KeyUp:
      if (k == 0 || k >= key_.size()) return;
      if (key_[k]) keyUp_[k] = true;
      key_[k] = false;
      break;
    default: break;
  }
}

bool InputManager::anyKeyDown() const {
  for (bool b : keyDown_)
    if (b) return true;
  for (bool b : down_)
    if (b) return true;
  return false;
}

bool Input::GetMouseButtonDown(int button) { return M().down(button); }
bool Input::GetMouseButton(int button) { return M().held(button); }
bool Input::GetMouseButtonUp(int button) { return M().up(button); }
Vector3 Input::mousePosition() {
  Vector2 p = M().position(0);
  return {p.x, p.y, 0.0f};
}
bool Input::GetKeyDown(KeyCode key) { return M().keyDown(key); }
bool Input::GetKey(KeyCode key) { return M().key(key); }
bool Input::GetKeyUp(KeyCode key) { return M().keyUp(key); }
bool Input::anyKeyDown() { return M().anyKeyDown(); }
bool Input::multiTouchEnabled() { return M().multiTouch; }
void Input::SetMultiTouchEnabled(bool enabled) { M().multiTouch = enabled; }

// The pointers act as touches: while held (or released this frame) a pointer is a touch. With multi-touch off
// only the primary pointer counts.
int Input::touchCount() {
  InputManager& m = M();
  int n = 0;
  int limit = m.multiTouch ? InputManager::kPointers : 1;
  for (int p = 0; p < limit; ++p)
    if (m.held(p) || m.up(p)) ++n;
  return n;
}

Touch Input::GetTouch(int index) {
  InputManager& m = M();
  int limit = m.multiTouch ? InputManager::kPointers : 1;
  int n = 0;
  for (int p = 0; p < limit; ++p) {
    if (!(m.held(p) || m.up(p))) continue;
    // The index counts active pointers, not pointer numbers: with pointers 0 and 2 held, index 1
    // skips pointer 0 and returns fingerId 2.
    if (n++ != index) continue;
    Touch t;
    t.fingerId = p;
    t.position = m.position(p);
    t.deltaPosition = m.delta(p);
    // Down is tested first, so a pointer pressed and released in the same sample reports Began.
    if (m.down(p))
      t.phase = TouchPhase::Began;
    else if (m.up(p))
      t.phase = TouchPhase::Ended;
    else
      t.phase = t.deltaPosition.sqrMagnitude() > 0.0f ? TouchPhase::Moved : TouchPhase::Stationary;
    return t;
  }
  return {};
}

}  // namespace engine
