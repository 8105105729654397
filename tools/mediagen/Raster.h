#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace mediagen {

struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;  // straight alpha, 0..1
};

struct Vec2 {
  double x = 0, y = 0;
};

// Local (authoring) coordinates to image pixels: p' = M p + t, with a uniform scale so distances stay exact.
struct Affine {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  double scale = 1;

  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vec2 Inverse(Vec2 p) const;
  // this after (inner): maps inner-local points through inner, then through this.
  Affine Then(const Affine& inner) const;
  static Affine Translate(double x, double y);
  static Affine Rotate(double degrees, Vec2 pivot);
  static Affine Scale(double s, Vec2 pivot);
};

// Colour by position (local coordinates): a flat colour or a linear or radial gradient through colour stops.
struct Paint {
  enum class Kind { Solid, Linear, Radial };
  Kind kind = Kind::Solid;
  std::vector<std::pair<double, Rgba>> stops;  // solid: one stop
  Vec2 from, to;                               // linear
  Vec2 center;                                 // radial
  double radius = 1;
  Rgba At(Vec2 p) const;
};

// An RGBA picture with premultiplied float pixels, rows top to bottom, (0, 0) the top-left corner.
class Raster {
 public:
  Raster(int width, int height);
  int width() const { return w_; }
  int height() const { return h_; }

  // Signed distance (in local units; negative inside) of a shape, and its bounds in local units.
  using Sdf = std::function<double(Vec2)>;
  struct Bounds {
    double x0, y0, x1, y1;
  };
  enum class Mode { Over, Erase };

  // Draws the inside of the shape, or, with strokeWidth > 0, a band of that width centred on its edge.
  // soft is the width of the edge ramp in pixels (1 gives crisp anti-aliased edges, more gives glows).
  void DrawShape(const Sdf& sdf, Bounds local, const Affine& xf, const Paint& paint, double strokeWidth, double soft,
                 double opacity, Mode mode);
  // Draws a coverage mask (w x h, 0..1, placed with its top-left at the image pixel x0, y0).
  void DrawMask(const std::vector<float>& mask, int mw, int mh, int x0, int y0, const Paint& paint,
                const Affine& paintXf, double opacity);

  // Straight-alpha RGBA8 bytes, rows top to bottom, each colour channel rounded to one of `levels` steps
  // (fewer steps pack smaller: smooth gradients turn into runs).
  std::vector<uint8_t> ToRgba8(int levels = 256) const;
  // Copies another picture in at an offset (atlases).
  void Blit(const Raster& src, int x0, int y0);

 private:
  void Blend(int x, int y, Rgba c, double coverage, Mode mode);
  int w_, h_;
  std::vector<std::array<float, 4>> px_;
};

// Signed distance functions in local units.
double SdRoundRect(Vec2 p, Vec2 center, Vec2 half, double radius);
double SdEllipse(Vec2 p, Vec2 center, Vec2 radii);
double SdSegment(Vec2 p, Vec2 a, Vec2 b, double halfWidth);
double SdPolygon(Vec2 p, const std::vector<Vec2>& pts);
double SdArc(Vec2 p, Vec2 center, double radius, double fromDeg, double toDeg, double halfWidth);

}  // namespace mediagen
