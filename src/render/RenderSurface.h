#pragma once

namespace render {

// Where a back end's frames are drawn: a window with its GL context (desktop) or the page's canvas with its
// WebGL context (browser).
class RenderSurface {
 public:
  virtual ~RenderSurface() = default;
  // Makes its GL context the current one.
  virtual void MakeCurrent() = 0;
  // Pixels of the drawing buffer (on high-density screens more than the window's or canvas's points).
  virtual void DrawableSize(int& width, int& height) const = 0;
  // Shows the frame drawn.
  virtual void Present() = 0;
};

}  // namespace render
