/*
 * Drains SDL's event queue on each poll and turns it into engine input events. Poll offers an
 * event to the debug GUI first, then Translate appends the result to the caller's list; size
 * changes and typed text leave through hooks instead. No input state is kept between polls, so
 * held keys and buttons are for the receiver to track.
 */
#include "render/desktop/SdlInput.h"

#include <SDL.h>

#include "render/PointerEvents.h"
#include "render/RenderContext.h"
#include "render/desktop/Window.h"

namespace render {

using engine::InputEvent;
using engine::KeyCode;

// The ranges rely on both sides numbering these keys in unbroken runs: SDLK_c is 2 past SDLK_a, so
// it becomes KeyCode::A + 2. Reordering the engine's enum would break this without a compile
// error.
engine::KeyCode MapSdlKey(int k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN:
    // Both Enter keys become Return, so the game cannot tell them apart.
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Escape;  // the phone's back button arrives as AC_BACK
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    default: return KeyCode::None;
  }
}

SdlInput::SdlInput(std::shared_ptr<RenderContext> context, const Window* window, Hooks hooks)
    : context_(std::move(context)), window_(window), hooks_(std::move(hooks)) {}

// Both sizes are read anew for each event, because a resize or a move to another screen can change
// their ratio. A window 540 points wide with a 1080-pixel drawable has a scale of 2.
engine::Vector2 SdlInput::ToPixels(int x, int y) const {
  int pw = 0, ph = 0, dw = 0, dh = 0;
  window_->PointSize(pw, ph);
  window_->DrawableSize(dw, dh);
  return pointer::ToPixels(static_cast<float>(x), static_cast<float>(y), pw, ph, dw, dh);
}

namespace {
int PointerOf(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    // Extra buttons have no engine pointer; the caller drops them on -1.
    default: return -1;
  }
}

InputEvent Make(InputEvent::Kind kind) {
  InputEvent ev;
  ev.kind = kind;
  return ev;
}
}  // namespace

void SdlInput::Translate(const SDL_Event& e, std::vector<InputEvent>& out) {
  switch (e.type) {
    case SDL_QUIT: out.push_back(Make(InputEvent::Kind::Quit)); break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) out.push_back(Make(InputEvent::Kind::FocusLost));
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) out.push_back(Make(InputEvent::Kind::FocusGained));
      // SDL sends SIZE_CHANGED for changes made by the program as well as by the user. The event
      // carries window points, so the pixel size is asked from the window.
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && hooks_.onResize) {
        int w = 0, h = 0;
        window_->DrawableSize(w, h);
        hooks_.onResize(w, h);
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;  // touches also arrive as mouse events; keep one copy
      int p = PointerOf(e.button.button);
      if (p < 0) break;
      pointer::AppendPress(out, e.type == SDL_MOUSEBUTTONDOWN, p, ToPixels(e.button.x, e.button.y));
      break;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      pointer::AppendMove(out, ToPixels(e.motion.x, e.motion.y));
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // A held key gives a single KeyDown. Repeated characters still arrive as SDL_TEXTINPUT,
      // which is handled apart from the keys.
      if (e.key.repeat) break;
      KeyCode k = MapSdlKey(e.key.keysym.sym);
      if (k == KeyCode::None) break;
      InputEvent ev = Make(e.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp);
      ev.key = k;
      out.push_back(ev);
      break;
    }
    case SDL_TEXTINPUT:
      if (hooks_.onText) hooks_.onText(e.text.text);
      break;
    default: break;
  }
}

void SdlInput::Poll(double /*now*/, std::vector<InputEvent>& out) {
  // window_ is valid only while the context is active, so this check guards every use of it below.
  // Events stay in SDL's queue in the meantime.
  if (!context_ || !context_->active()) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // The hook is called for events that will reach the game anyway, so the GUI sees releases too.
    bool guiTakes = hooks_.guiWantsEvent && hooks_.guiWantsEvent(e);
    // Window events and releases always reach the game, so nothing stays held behind the GUI's back.
    bool always = e.type == SDL_WINDOWEVENT || e.type == SDL_QUIT || e.type == SDL_MOUSEBUTTONUP || e.type == SDL_KEYUP;
    // A press in the game that is released over the GUI still ends for the game. The reverse also
    // holds: the game can get a release whose press the GUI took, and has to tolerate it.
    if (guiTakes && !always) continue;
    Translate(e, out);
  }
}

}  // namespace render
