/*
 * Opens an SDL window with an OpenGL 3.3 core context and loads the GL functions through GLEW.
 * Open tries the requested anti-aliasing first, then none, and once video has started a failure
 * ends in Close. Close checks each resource separately, so it copes with a half-opened window and
 * can be called twice. Without a window, drawing calls do nothing and sizes are 0.
 */
#include "render/desktop/Window.h"

#include <GL/glew.h>
#include <SDL.h>

#include "engine/core/Log.h"

namespace render {

Window::~Window() { Close(); }

bool Window::Open(const WindowOptions& o, std::string& error) {
  if (window_) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("no display: ") + SDL_GetError();
    return false;
  }
  sdlVideo_ = true;
  // These attributes have to be set before the window exists, since they decide which visual it is
  // created with.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
  flags |= o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  // Anti-aliased where the display has a multisampled visual, else without.
  std::string failure;
  for (int samples : {o.samples, 0}) {
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
    window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height,
                               flags);
    if (window_) context_ = SDL_GL_CreateContext(window_);
    if (context_) {
      samples_ = samples;
      break;
    }
    // The message is taken before the window is destroyed, as later SDL calls may replace it. If
    // both attempts fail, the second one's reason is reported.
    failure = std::string(window_ ? "no OpenGL 3.3 core context: " : "cannot create a window: ") + SDL_GetError();
    // The sample count is fixed when the window is created, so the retry needs a new window, not
    // just a new context.
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    // With 0 samples requested, the second round would only repeat the first.
    if (samples == 0) break;
  }
  if (!context_) {
    error = failure;
    Close();
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  // Makes GLEW load functions by asking for them directly, without relying on the extension string
  // that core contexts lack.
  glewExperimental = GL_TRUE;
  GLenum glew = glewInit();
  // Core contexts make GLEW trip over an old query; the error it leaves behind is harmless.
  while (glGetError() != GL_NO_ERROR) {
  }
  // GLEW reports a missing GLX display when the window system is not X11, for example on Wayland;
  // the GL functions are loaded by then.
  if (glew != GLEW_OK && glew != GLEW_ERROR_NO_GLX_DISPLAY) {
    error = std::string("GLEW: ") + reinterpret_cast<const char*>(glewGetErrorString(glew));
    Close();
    return false;
  }
  int got = 0;
  // The driver may grant another count than requested, so samples() and the log give the actual
  // one.
  if (samples_ > 0 && SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &got) == 0) samples_ = got;
  engine::Debug::Log("Window: " + std::to_string(o.width) + "x" + std::to_string(o.height) + ", " +
                     (samples_ > 0 ? std::to_string(samples_) + "x anti-aliasing" : "no anti-aliasing"));
  // True only if the driver accepted the swap interval, so vsyncActive() reports the result and
  // not the wish.
  vsync_ = o.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!o.vsync) SDL_GL_SetSwapInterval(0);
  return true;
}

void Window::Close() {
  // The context goes before the window it draws to, and the video subsystem last.
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  context_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (sdlVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  sdlVideo_ = false;
}

void Window::DrawableSize(int& w, int& h) const {
  w = h = 0;
  if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
}

void Window::PointSize(int& w, int& h) const {
  w = h = 0;
  if (window_) SDL_GetWindowSize(window_, &w, &h);
}

void Window::MakeCurrent() {
  if (window_) SDL_GL_MakeCurrent(window_, context_);
}

void Window::Present() {
  if (window_) SDL_GL_SwapWindow(window_);
}

}  // namespace render
