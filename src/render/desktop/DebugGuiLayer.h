#pragma once

struct SDL_Window;
union SDL_Event;

namespace render {

// Dear ImGui on the window. Nothing is made (no ImGui context, no font atlas) until a frame has GUI calls;
// from then on the GUI is built during the engine's debug GUI pass and drawn over everything at the end of
// drawing.
class DebugGuiLayer {
 public:
  DebugGuiLayer(SDL_Window* window, void* glContext);
  ~DebugGuiLayer();
  // Ends ImGui (with the GL context current, before it goes); afterwards every call does nothing.
  void Shutdown();
  bool open() const { return !closed_; }
  DebugGuiLayer(const DebugGuiLayer&) = delete;
  DebugGuiLayer& operator=(const DebugGuiLayer&) = delete;

  // Passes an SDL event to the GUI; true when the GUI wants it for itself (pointer over a GUI window, typing).
  bool HandleEvent(const SDL_Event& e);
  // Opens this frame's GUI (starting ImGui on first use) with a borderless root window for loose widgets.
  void EnsureFrame();
  bool inFrame() const { return inFrame_; }
  // Closes the frame's GUI; its draw data waits for DrawPending.
  void EndFrame();
  void DrawPending();
  bool started() const { return started_; }

 private:
  void Start();

  SDL_Window* window_;
  void* glContext_;
  bool started_ = false;
  bool inFrame_ = false;
  bool pending_ = false;
  bool closed_ = false;
};

}  // namespace render
