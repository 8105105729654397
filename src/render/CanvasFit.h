#pragma once

namespace render {

// Where the game's canvas sits in the page: the largest rectangle of the game's aspect (portrait 9:16) inside the
// page's viewport, centred with bars on the other sides (letterboxed), and its drawing buffer at the device pixel
// ratio so the frame is drawn in real screen pixels (sharp text on high-density screens).
struct CanvasFit {
  double cssWidth = 0, cssHeight = 0;  // CSS pixels
  double left = 0, top = 0;            // offset of the canvas in the viewport, CSS pixels
  int bufferWidth = 0, bufferHeight = 0;  // drawing buffer, device pixels
};

constexpr double kPortraitAspect = 9.0 / 16.0;  // width / height

// A viewport or ratio that is not positive gives a 1 x 1 canvas at the top-left (nothing to draw into yet).
CanvasFit FitCanvas(double viewportWidth, double viewportHeight, double devicePixelRatio,
                    double aspect = kPortraitAspect);

}  // namespace render
