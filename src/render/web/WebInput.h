#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputBackend.h"
#include "render/PagePointer.h"

namespace render {

class RenderContext;
class WebCanvas;

// Device input in the browser: the page's mouse and touches become the engine's primary pointer (the events the
// desktop's mouse gives), the keys the desktop maps reach the engine as the same key codes, typed characters go
// to onText, and the page losing focus or being hidden becomes FocusLost (FocusGained when it is back). Every
// press or key is a user gesture: onGesture is called from inside the browser's event (the moment a page may
// start its sound).
class WebInput final : public engine::InputBackend {
 public:
  struct Hooks {
    std::function<void()> onGesture;
    std::function<void(const std::string& utf8)> onText;
  };
  // The canvas belongs to the context and is used only while the context is active.
  WebInput(std::shared_ptr<RenderContext> context, const WebCanvas* canvas, Hooks hooks);
  ~WebInput() override;
  WebInput(const WebInput&) = delete;
  WebInput& operator=(const WebInput&) = delete;

  void Poll(double now, std::vector<engine::InputEvent>& out) override;

  // Called by the page's event callbacks.
  bool Mouse(int type, double clientX, double clientY, int button);
  bool Touch(int type, const std::vector<PagePointer::Touch>& changed);
  bool Key(bool down, bool repeat, const std::string& code, const std::string& key, bool modifier);
  void Focus(bool focused);

 private:
  void Listen(bool on);
  void FollowCanvas();
  void Gesture();

  std::shared_ptr<RenderContext> context_;
  const WebCanvas* canvas_;
  std::string selector_;  // the canvas's, kept for taking the callbacks away after the canvas has gone
  Hooks hooks_;
  PagePointer pointer_;
  std::vector<engine::InputEvent> queue_;
  int buttonsHeld_ = 0;
  bool focused_ = true;
};

}  // namespace render
