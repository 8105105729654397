#include <cmath>

#include "engine/ui/Image.h"

namespace engine {

namespace {
using Polygon = std::vector<Vector2>;

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// Keeps the part of a convex polygon on the left of the directed line through p along d (Sutherland-Hodgman).
Polygon ClipLeft(const Polygon& poly, Vector2 p, Vector2 d) {
  Polygon out;
  size_t n = poly.size();
  for (size_t i = 0; i < n; ++i) {
    Vector2 a = poly[i], b = poly[(i + 1) % n];
    float da = Cross(d, a - p), db = Cross(d, b - p);
    if (da >= 0.0f) out.push_back(a);
    if ((da >= 0.0f) != (db >= 0.0f)) {
      float t = da / (da - db);
      out.push_back(a + (b - a) * t);
    }
  }
  return out;
}

Vector2 Dir(float degrees) {
  float r = degrees * Mathf::Deg2Rad;
  return {std::cos(r), std::sin(r)};
}

// The rectangle's part inside the sector from angle lo to hi (counter-clockwise degrees, at most 180 apart).
Polygon Sector(const Rect& r, Vector2 centre, float lo, float hi) {
  Polygon rect = {r.min(), {r.xMax(), r.y}, r.max(), {r.x, r.yMax()}};
  Polygon a = ClipLeft(rect, centre, Dir(lo));
  return ClipLeft(a, centre, -Dir(hi));
}

struct Radial {
  Vector2 centre;
  float clockwiseStart;  // angle where a clockwise fill begins
  float range;
};

Radial RadialFor(const Rect& r, Image::FillMethod method, int origin) {
  Vector2 bl = r.min(), tr = r.max();
  Vector2 c = r.center();
  switch (method) {
    case Image::FillMethod::Radial90: {
      const Vector2 corners[4] = {bl, {bl.x, tr.y}, tr, {tr.x, bl.y}};
      const float starts[4] = {90.0f, 0.0f, -90.0f, 180.0f};
      int o = origin & 3;
      return {corners[o], starts[o], 90.0f};
    }
    case Image::FillMethod::Radial180: {
      const Vector2 edges[4] = {{c.x, bl.y}, {bl.x, c.y}, {c.x, tr.y}, {tr.x, c.y}};
      const float starts[4] = {180.0f, 90.0f, 0.0f, -90.0f};
      int o = origin & 3;
      return {edges[o], starts[o], 180.0f};
    }
    default: {
      const float starts[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
      return {c, starts[origin & 3], 360.0f};
    }
  }
}
}  // namespace

std::vector<std::vector<Vector2>> FilledRegion(const Rect& r, Image::FillMethod method, int origin, float amount,
                                               bool clockwise) {
  amount = Mathf::Clamp01(amount);
  std::vector<Polygon> out;
  if (amount <= 0.0f || r.width <= 0.0f || r.height <= 0.0f) return out;
  if (method == Image::FillMethod::Horizontal || method == Image::FillMethod::Vertical) {
    Rect f = r;
    bool fromEnd = origin == 1;
    if (method == Image::FillMethod::Horizontal) {
      f.width = r.width * amount;
      if (fromEnd) f.x = r.xMax() - f.width;
    } else {
      f.height = r.height * amount;
      if (fromEnd) f.y = r.yMax() - f.height;
    }
    out.push_back({f.min(), {f.xMax(), f.y}, f.max(), {f.x, f.yMax()}});
    return out;
  }
  Radial rad = RadialFor(r, method, origin);
  float sweep = rad.range * amount;
  // Clockwise from the start means decreasing angles; anticlockwise fills start at the other end of the range.
  float lo = clockwise ? rad.clockwiseStart - sweep : rad.clockwiseStart - rad.range;
  float hi = lo + sweep;
  for (float a = lo; a < hi - 1e-4f; a += 180.0f) {
    Polygon p = Sector(r, rad.centre, a, std::fmin(a + 180.0f, hi));
    if (p.size() >= 3) out.push_back(std::move(p));
  }
  return out;
}

}  // namespace engine
