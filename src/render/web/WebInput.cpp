#include "render/web/WebInput.h"

#include <emscripten/html5.h>

#include "engine/ui/TextMeasurer.h"
#include "render/DomKeys.h"
#include "render/RenderContext.h"
#include "render/web/WebCanvas.h"

namespace render {

using engine::InputEvent;

namespace {

const char* const kWindow = EMSCRIPTEN_EVENT_TARGET_WINDOW;

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* self) {
  return static_cast<WebInput*>(self)->Mouse(type, e->clientX, e->clientY, e->button) ? EM_TRUE : EM_FALSE;
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* self) {
  std::vector<PagePointer::Touch> changed;
  for (int i = 0; i < e->numTouches; ++i)
    if (e->touches[i].isChanged)
      changed.push_back({e->touches[i].identifier, static_cast<double>(e->touches[i].clientX),
                         static_cast<double>(e->touches[i].clientY)});
  return static_cast<WebInput*>(self)->Touch(type, changed) ? EM_TRUE : EM_FALSE;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* self) {
  bool modifier = e->ctrlKey || e->metaKey || e->altKey;
  return static_cast<WebInput*>(self)->Key(type == EMSCRIPTEN_EVENT_KEYDOWN, e->repeat, e->code, e->key, modifier)
             ? EM_TRUE
             : EM_FALSE;
}

EM_BOOL OnFocus(int type, const EmscriptenFocusEvent*, void* self) {
  static_cast<WebInput*>(self)->Focus(type == EMSCRIPTEN_EVENT_FOCUS);
  return EM_FALSE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
  static_cast<WebInput*>(self)->Focus(!e->hidden);
  return EM_FALSE;
}

// One typed character: a key whose name is a single code point (not "Enter", "Shift").
bool IsCharacter(const std::string& key) {
  size_t i = 0;
  if (key.empty()) return false;
  engine::NextCodepoint(key, i);
  return i == key.size();
}

}  // namespace

WebInput::WebInput(std::shared_ptr<RenderContext> context, const WebCanvas* canvas, Hooks hooks)
    : context_(std::move(context)), canvas_(canvas), selector_(canvas->selector()), hooks_(std::move(hooks)) {
  Listen(true);
}

WebInput::~WebInput() { Listen(false); }

// Registers the page's callbacks (or, off, takes them away again).
void WebInput::Listen(bool on) {
  const char* canvas = selector_.c_str();
  void* self = on ? this : nullptr;
  auto pick = [on](auto callback) { return on ? callback : nullptr; };
  // Presses start on the canvas; moves and releases are followed in the whole window so a drag that leaves the
  // canvas still ends.
  emscripten_set_mousedown_callback(canvas, self, EM_FALSE, pick(OnMouse));
  emscripten_set_mouseup_callback(kWindow, self, EM_FALSE, pick(OnMouse));
  emscripten_set_mousemove_callback(kWindow, self, EM_FALSE, pick(OnMouse));
  emscripten_set_touchstart_callback(canvas, self, EM_FALSE, pick(OnTouch));
  emscripten_set_touchmove_callback(canvas, self, EM_FALSE, pick(OnTouch));
  emscripten_set_touchend_callback(canvas, self, EM_FALSE, pick(OnTouch));
  emscripten_set_touchcancel_callback(canvas, self, EM_FALSE, pick(OnTouch));
  emscripten_set_keydown_callback(kWindow, self, EM_FALSE, pick(OnKey));
  emscripten_set_keyup_callback(kWindow, self, EM_FALSE, pick(OnKey));
  emscripten_set_blur_callback(kWindow, self, EM_FALSE, pick(OnFocus));
  emscripten_set_focus_callback(kWindow, self, EM_FALSE, pick(OnFocus));
  emscripten_set_visibilitychange_callback(self, EM_FALSE, pick(OnVisibility));
}

void WebInput::FollowCanvas() {
  const CanvasFit& f = canvas_->fit();
  pointer_.SetCanvas(f.cssWidth, f.cssHeight, f.bufferWidth, f.bufferHeight);
}

void WebInput::Gesture() {
  if (hooks_.onGesture) hooks_.onGesture();
}

bool WebInput::Mouse(int type, double clientX, double clientY, int button) {
  if (!context_->active()) return false;
  FollowCanvas();
  const CanvasFit& f = canvas_->fit();
  double x = clientX - f.left, y = clientY - f.top;
  bool inside = x >= 0 && y >= 0 && x < f.cssWidth && y < f.cssHeight;
  if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
    // Outside the canvas the pointer is followed only while a button is held (dragging), as a window would.
    if (inside || buttonsHeld_) pointer_.MouseMove(x, y, queue_);
    return false;
  }
  bool down = type == EMSCRIPTEN_EVENT_MOUSEDOWN;
  if (button < 0 || button > 2) return false;
  if (!down && !(buttonsHeld_ & (1 << button))) return false;  // pressed elsewhere on the page
  buttonsHeld_ = down ? buttonsHeld_ | (1 << button) : buttonsHeld_ & ~(1 << button);
  pointer_.MouseButton(down, button, x, y, queue_);
  Gesture();
  return down;  // no text selection or focus change from a press on the game
}

bool WebInput::Touch(int type, const std::vector<PagePointer::Touch>& changed) {
  if (!context_->active()) return false;
  FollowCanvas();
  std::vector<PagePointer::Touch> local = changed;
  for (auto& t : local) t.x -= canvas_->fit().left, t.y -= canvas_->fit().top;
  switch (type) {
    case EMSCRIPTEN_EVENT_TOUCHSTART: pointer_.TouchStart(local, queue_); break;
    case EMSCRIPTEN_EVENT_TOUCHMOVE: pointer_.TouchMove(local, queue_); break;
    default:
      pointer_.TouchEnd(local, queue_);
      // A lifted finger is a gesture that may start sound (a touch start is not, in every browser).
      Gesture();
      break;
  }
  return true;  // no scrolling, zooming or mouse events made up from the touch
}

bool WebInput::Key(bool down, bool repeat, const std::string& code, const std::string& key, bool modifier) {
  if (!context_->active()) return false;
  if (down) Gesture();
  bool typed = down && !modifier && IsCharacter(key);
  if (typed && hooks_.onText) hooks_.onText(key);
  engine::KeyCode k = MapDomKey(code, key);
  if (k != engine::KeyCode::None && !repeat) {
    InputEvent ev;
    ev.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
    ev.key = k;
    queue_.push_back(ev);
  }
  // The page keeps its own keys (reload, developer tools, shortcuts); the game's stop scrolling the page.
  bool functionKey = k >= engine::KeyCode::F1 && k <= engine::KeyCode::F12;
  return !modifier && !functionKey && (typed || k != engine::KeyCode::None);
}

void WebInput::Focus(bool focused) {
  if (focused == focused_) return;  // blur and hiding come together; the engine hears it once
  focused_ = focused;
  InputEvent ev;
  ev.kind = focused ? InputEvent::Kind::FocusGained : InputEvent::Kind::FocusLost;
  queue_.push_back(ev);
}

void WebInput::Poll(double /*now*/, std::vector<InputEvent>& out) {
  out.insert(out.end(), queue_.begin(), queue_.end());
  queue_.clear();
}

}  // namespace render
