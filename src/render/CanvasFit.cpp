#include "render/CanvasFit.h"

#include <algorithm>
#include <cmath>

namespace render {

CanvasFit FitCanvas(double vw, double vh, double dpr, double aspect) {
  CanvasFit f;
  if (!(vw > 0 && vh > 0 && aspect > 0)) {
    f.cssWidth = f.cssHeight = 1;
    f.bufferWidth = f.bufferHeight = 1;
    return f;
  }
  if (!(dpr > 0)) dpr = 1;
  // Fit by height unless the viewport is narrower than the aspect allows.
  f.cssHeight = std::min(vh, vw / aspect);
  f.cssWidth = f.cssHeight * aspect;
  f.left = std::floor((vw - f.cssWidth) / 2);
  f.top = std::floor((vh - f.cssHeight) / 2);
  f.bufferWidth = std::max(1, static_cast<int>(std::lround(f.cssWidth * dpr)));
  f.bufferHeight = std::max(1, static_cast<int>(std::lround(f.cssHeight * dpr)));
  return f;
}

}  // namespace render
