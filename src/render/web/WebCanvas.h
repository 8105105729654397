#pragma once
#include <string>

#include "render/CanvasFit.h"
#include "render/RenderSurface.h"

namespace render {

// The page's canvas with a WebGL 2 context (GLES 3.0 for the shared renderer). The canvas is kept at the game's
// portrait aspect, centred and letterboxed in the page's viewport, and follows resizes, orientation changes and
// a new device pixel ratio; its drawing buffer is its CSS size times the ratio.
class WebCanvas final : public RenderSurface {
 public:
  WebCanvas() = default;
  ~WebCanvas() override;
  WebCanvas(const WebCanvas&) = delete;
  WebCanvas& operator=(const WebCanvas&) = delete;

  // selector: CSS selector of the canvas ("#canvas"). False with the reason when the browser has no WebGL 2.
  bool Open(const std::string& selector, double aspect, std::string& error);
  void Close();
  bool isOpen() const { return context_ != 0; }

  void MakeCurrent() override;
  void DrawableSize(int& width, int& height) const override;
  // Nothing to do: the browser shows what was drawn when the animation frame returns.
  void Present() override {}

  // Lays the canvas out for the viewport and pixel ratio now (called on resizes and orientation changes).
  void Fit();
  // Fits again when the pixel ratio changed without a resize (the page moved to another screen, a zoom).
  void FollowPixelRatio();
  const CanvasFit& fit() const { return fit_; }
  double pixelRatio() const { return pixelRatio_; }
  const std::string& selector() const { return selector_; }

 private:
  std::string selector_;
  double aspect_ = kPortraitAspect;
  int context_ = 0;  // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE
  CanvasFit fit_;
  double pixelRatio_ = 1;
};

}  // namespace render
