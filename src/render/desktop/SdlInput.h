#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputBackend.h"

union SDL_Event;

namespace render {

class RenderContext;
class Window;

// Device input: SDL events become engine input events. The mouse is the primary pointer (left button 0, right 1,
// middle 2) in drawable pixels from the bottom-left; keys map to engine key codes; focus changes and closing the
// window become FocusLost/FocusGained and Quit. Size changes are reported to onResize. Events go to the debug
// GUI first (sink); while it wants the mouse or the keyboard, the game does not see them.
class SdlInput final : public engine::InputBackend {
 public:
  struct Hooks {
    std::function<bool(const SDL_Event&)> guiWantsEvent;  // true: the debug GUI takes it
    std::function<void(int w, int h)> onResize;          // drawable pixels
    std::function<void(const std::string& utf8)> onText;  // typed text
  };
  // The window belongs to the context and is used only while the context is active.
  SdlInput(std::shared_ptr<RenderContext> context, const Window* window, Hooks hooks);
  void Poll(double now, std::vector<engine::InputEvent>& out) override;
  // Turns one SDL event into engine events (exposed for tests).
  void Translate(const SDL_Event& e, std::vector<engine::InputEvent>& out);

 private:
  engine::Vector2 ToPixels(int x, int y) const;

  std::shared_ptr<RenderContext> context_;
  const Window* window_;
  Hooks hooks_;
};

// SDL key symbol -> engine key (None for keys the engine does not name).
engine::KeyCode MapSdlKey(int sdlKeycode);

}  // namespace render
