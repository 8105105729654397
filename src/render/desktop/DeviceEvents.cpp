/*
 * Builds SDL events by hand and pushes them onto SDL's own queue, so they come back out of
 * SDL_PollEvent and take the same path through SdlInput as real input. Key names are resolved by
 * SDL both when pushing and when mapping, so a name means the same key in either use.
 */
#include "render/desktop/DeviceEvents.h"

#include <SDL.h>

#include <cstring>

#include "render/desktop/SdlInput.h"

namespace render::device {

namespace {
// Zeroed so that unset fields hold plain values: a mouse event's "which" of 0, for instance, is
// not SDL_TOUCH_MOUSEID, so SdlInput keeps it.
SDL_Event Blank(Uint32 type) {
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  e.type = type;
  return e;
}
}  // namespace

void PushMouseButton(bool down, int pointer, int x, int y) {
  SDL_Event e = Blank(down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP);
  static const Uint8 buttons[3] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE};
  // Any pointer outside 0 to 2 becomes X1, a button SdlInput drops.
  e.button.button = pointer >= 0 && pointer < 3 ? buttons[pointer] : SDL_BUTTON_X1;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  SDL_PushEvent(&e);
}

void PushMouseMotion(int x, int y) {
  SDL_Event e = Blank(SDL_MOUSEMOTION);
  e.motion.x = x;
  e.motion.y = y;
  SDL_PushEvent(&e);
}

void PushKey(bool down, const std::string& keyName, bool repeat) {
  SDL_Event e = Blank(down ? SDL_KEYDOWN : SDL_KEYUP);
  e.key.keysym.sym = SDL_GetKeyFromName(keyName.c_str());
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat ? 1 : 0;
  SDL_PushEvent(&e);
}

void PushWindowEvent(WindowEvent what) {
  if (what == WindowEvent::Close) {
    SDL_Event q = Blank(SDL_QUIT);
    SDL_PushEvent(&q);
    return;
  }
  SDL_Event e = Blank(SDL_WINDOWEVENT);
  e.window.event = what == WindowEvent::FocusLost ? SDL_WINDOWEVENT_FOCUS_LOST : SDL_WINDOWEVENT_FOCUS_GAINED;
  SDL_PushEvent(&e);
}

engine::KeyCode MapKeyName(const std::string& keyName) {
  SDL_Keycode k = SDL_GetKeyFromName(keyName.c_str());
  return k == SDLK_UNKNOWN ? engine::KeyCode::None : MapSdlKey(k);
}

}  // namespace render::device
