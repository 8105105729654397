/*
 * Creates a WebGL 2 context on a page canvas and keeps the canvas sized and placed for the window.
 * Open() makes the context, fits once and registers window callbacks that lead back to Fit();
 * Close() removes them before it destroys the context. A nonzero context_ marks the canvas as
 * open.
 */
#include "render/web/WebCanvas.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

namespace render {

namespace {

// The page's layout viewport in CSS pixels.
EM_JS(double, maw_viewport_width, (), { return window.innerWidth; });
EM_JS(double, maw_viewport_height, (), { return window.innerHeight; });
// Puts the canvas at a place of the viewport (fixed, so scrolling the page cannot move it).
EM_JS(void, maw_place_canvas, (const char* selector, double left, double top), {
  var c = document.querySelector(UTF8ToString(selector));
  if (!c) return;
  c.style.position = 'fixed';
  c.style.left = left + 'px';
  c.style.top = top + 'px';
});

// The object arrives as the callback's user data. EM_FALSE leaves the event to the page's other
// handlers.
EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* self) {
  static_cast<WebCanvas*>(self)->Fit();
  return EM_FALSE;
}

EM_BOOL OnOrientation(int, const EmscriptenOrientationChangeEvent*, void* self) {
  static_cast<WebCanvas*>(self)->Fit();
  return EM_FALSE;
}

}  // namespace

WebCanvas::~WebCanvas() { Close(); }

bool WebCanvas::Open(const std::string& selector, double aspect, std::string& error) {
  // While open, another call succeeds but keeps the first selector and aspect.
  if (context_) return true;
  selector_ = selector;
  aspect_ = aspect;
  EmscriptenWebGLContextAttributes attrs;
  emscripten_webgl_init_context_attributes(&attrs);
  // As the desktop's window: opaque, depth and stencil, no multisampling.
  attrs.alpha = EM_FALSE;
  attrs.depth = EM_TRUE;
  attrs.stencil = EM_TRUE;
  attrs.antialias = EM_TRUE;  // the browser's multisampling, where it has it
  attrs.premultipliedAlpha = EM_FALSE;
  attrs.preserveDrawingBuffer = EM_FALSE;
  attrs.majorVersion = 2;
  attrs.minorVersion = 0;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE ctx = emscripten_webgl_create_context(selector_.c_str(), &attrs);
  // Valid handles are positive and errors are zero or negative, which lets context_ use 0 for
  // "closed".
  if (ctx <= 0) {
    error = "no WebGL 2 context on '" + selector_ + "' (error " + std::to_string(static_cast<int>(ctx)) + ")";
    return false;
  }
  context_ = static_cast<int>(ctx);
  emscripten_webgl_make_context_current(ctx);
  Fit();
  // Registered only once the context exists. The browser now holds this pointer, so the object
  // must stay alive until Close() takes it back.
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnResize);
  emscripten_set_orientationchange_callback(this, EM_FALSE, OnOrientation);
  return true;
}

void WebCanvas::Close() {
  if (!context_) return;
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
  emscripten_set_orientationchange_callback(nullptr, EM_FALSE, nullptr);
  emscripten_webgl_destroy_context(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(context_));
  context_ = 0;
}

void WebCanvas::MakeCurrent() {
  if (context_) emscripten_webgl_make_context_current(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(context_));
}

void WebCanvas::DrawableSize(int& width, int& height) const {
  // A closed canvas reports 0 by 0, although fit_ still holds the last layout.
  width = context_ ? fit_.bufferWidth : 0;
  height = context_ ? fit_.bufferHeight : 0;
}

void WebCanvas::Fit() {
  // Remembered for the comparison in FollowPixelRatio(). At a ratio of 2, a canvas of 450 by 800
  // CSS pixels gets a buffer of 900 by 1600.
  pixelRatio_ = emscripten_get_device_pixel_ratio();
  fit_ = FitCanvas(maw_viewport_width(), maw_viewport_height(), pixelRatio_, aspect_);
  emscripten_set_element_css_size(selector_.c_str(), fit_.cssWidth, fit_.cssHeight);
  emscripten_set_canvas_element_size(selector_.c_str(), fit_.bufferWidth, fit_.bufferHeight);
  maw_place_canvas(selector_.c_str(), fit_.left, fit_.top);
}

void WebCanvas::FollowPixelRatio() {
  // Cheap enough for each frame: the layout is redone only when the ratio differs from the one
  // last used.
  if (context_ && emscripten_get_device_pixel_ratio() != pixelRatio_) Fit();
}

}  // namespace render
