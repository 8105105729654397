#pragma once
#include <string>

#include "render/RenderSurface.h"
#include "render/ShaderSources.h"

struct SDL_Window;

namespace render {

struct WindowOptions {
  int width = 540;
  int height = 960;
  std::string title = "Maw";
  bool resizable = true;
  bool vsync = true;
  bool hidden = false;  // no window on screen (tests, screenshots)
  bool audio = true;    // open the sound device (silent without one)
  // Samples per pixel for anti-aliasing (MSAA); a display that has no such visual opens without it.
  int samples = 4;
  // The GLSL dialect of the programs; Es30 builds the browser's programs on the desktop (checking them).
  GlFlavour flavour = GlFlavour::Core33;
};

// The SDL window and its OpenGL 3.3 core context (through GLEW).
class Window final : public RenderSurface {
 public:
  Window() = default;
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  bool Open(const WindowOptions& options, std::string& error);
  void Close();
  bool isOpen() const { return window_ != nullptr; }
  SDL_Window* sdl() const { return window_; }
  void* glContext() const { return context_; }

  void MakeCurrent() override;
  // Pixel size of what is drawn (differs from the window size on high-density screens).
  void DrawableSize(int& w, int& h) const override;
  // Window size in screen points (what mouse events use).
  void PointSize(int& w, int& h) const;
  void Present() override;
  bool vsyncActive() const { return vsync_; }
  // Samples per pixel of the window's framebuffer (0: not anti-aliased).
  int samples() const { return samples_; }

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool vsync_ = false;
  bool sdlVideo_ = false;
  int samples_ = 0;
};

}  // namespace render
