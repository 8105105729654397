/*
 * Draws anti-aliased shapes and masks into a float picture and turns it into bytes. A shape
 * arrives as a signed distance function with local bounds; pixel centres are carried back into
 * local space, where the distance gives the coverage and the paint gives the colour. Masks bring
 * their coverage with them and join at the blending step. Pixels stay premultiplied until the
 * export divides alpha out again.
 */
#include "Raster.h"

#include <algorithm>
#include <cmath>

namespace mediagen {

namespace {
constexpr double kPi = 3.14159265358979323846;

double Clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

Rgba Mix(const Rgba& a, const Rgba& b, double t) {
  auto m = [t](float x, float y) { return static_cast<float>(x + (y - x) * t); };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

double Len(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
}  // namespace

// Undoes the translation first, then applies the inverse 2x2 matrix. The determinant must not be
// zero, so a transform scaled by 0 cannot be used here.
Vec2 Affine::Inverse(Vec2 p) const {
  double det = a * d - b * c;
  double x = p.x - tx, y = p.y - ty;
  return {(d * x - c * y) / det, (-b * x + a * y) / det};
}

Affine Affine::Then(const Affine& in) const {
  Affine r;
  r.a = a * in.a + c * in.b;
  r.b = b * in.a + d * in.b;
  r.c = a * in.c + c * in.d;
  r.d = b * in.c + d * in.d;
  r.tx = a * in.tx + c * in.ty + tx;
  r.ty = b * in.tx + d * in.ty + ty;
  // Scales multiply along with the matrices, because DrawShape relies on this field to turn local
  // distances into pixels.
  r.scale = scale * in.scale;
  return r;
}

Affine Affine::Translate(double x, double y) {
  Affine r;
  r.tx = x;
  r.ty = y;
  return r;
}

Affine Affine::Rotate(double degrees, Vec2 pivot) {
  // Screen coordinates run y down, so a positive angle turns clockwise on the picture.
  double rad = degrees * kPi / 180.0, cs = std::cos(rad), sn = std::sin(rad);
  Affine r;
  r.a = cs;
  r.b = sn;
  r.c = -sn;
  r.d = cs;
  // The translation is chosen so that the pivot maps onto itself.
  r.tx = pivot.x - (cs * pivot.x - sn * pivot.y);
  r.ty = pivot.y - (sn * pivot.x + cs * pivot.y);
  return r;
}

Affine Affine::Scale(double s, Vec2 pivot) {
  Affine r;
  r.a = s;
  r.d = s;
  // Keeps the pivot in place: at pivot 10 and s = 3, 10 * 3 + 10 * (1 - 3) is 10 again.
  r.tx = pivot.x * (1 - s);
  r.ty = pivot.y * (1 - s);
  r.scale = s;
  return r;
}

Rgba Paint::At(Vec2 p) const {
  if (stops.empty()) return {};
  if (stops.size() == 1 || kind == Kind::Solid) return stops.front().second;
  double t = 0;
  if (kind == Kind::Linear) {
    Vec2 d{to.x - from.x, to.y - from.y};
    double l2 = d.x * d.x + d.y * d.y;
    // Projects the point onto the line between the ends, giving 0 at from and 1 at to. Coinciding
    // ends give 0 and so the first stop's colour.
    t = l2 > 0 ? ((p.x - from.x) * d.x + (p.y - from.y) * d.y) / l2 : 0;
  } else {
    t = radius > 0 ? Len({p.x - center.x, p.y - center.y}) / radius : 0;
  }
  t = Clamp01(t);
  if (t <= stops.front().first) return stops.front().second;
  // Stops must be in ascending order, since the first one at or beyond t ends the search. With
  // stops at 0 and 0.5, t = 0.25 mixes the two half and half.
  for (size_t i = 1; i < stops.size(); ++i) {
    if (t <= stops[i].first) {
      double span = stops[i].first - stops[i - 1].first;
      return Mix(stops[i - 1].second, stops[i].second, span > 0 ? (t - stops[i - 1].first) / span : 1);
    }
  }
  return stops.back().second;
}

Raster::Raster(int width, int height) : w_(width), h_(height), px_(static_cast<size_t>(width) * height) {
  for (auto& p : px_) p = {0, 0, 0, 0};
}

// Does not check x and y; both drawing methods clip to the picture before they call it.
void Raster::Blend(int x, int y, Rgba c, double coverage, Mode mode) {
  auto& d = px_[static_cast<size_t>(y) * w_ + x];
  float a = static_cast<float>(Clamp01(c.a * coverage));
  if (a <= 0) return;
  // Erasing ignores the paint's colour and fades all four channels alike, which keeps the pixel
  // premultiplied.
  if (mode == Mode::Erase) {
    for (float& v : d) v *= (1 - a);
    return;
  }
  // The straight colour is multiplied by its alpha here: white at half coverage over a clear pixel
  // stores 0.5 in all four channels.
  d[0] = c.r * a + d[0] * (1 - a);
  d[1] = c.g * a + d[1] * (1 - a);
  d[2] = c.b * a + d[2] * (1 - a);
  d[3] = a + d[3] * (1 - a);
}

void Raster::DrawShape(const Sdf& sdf, Bounds lb, const Affine& xf, const Paint& paint, double strokeWidth, double soft,
                       double opacity, Mode mode) {
  // The shape's bounds on the picture, grown by the stroke and the edge ramp.
  double grow = strokeWidth * 0.5 * xf.scale + soft + 1;
  double x0 = 1e30, y0 = 1e30, x1 = -1e30, y1 = -1e30;
  // All four corners are transformed, because after a rotation any of them may be the outermost.
  for (Vec2 c : {Vec2{lb.x0, lb.y0}, Vec2{lb.x1, lb.y0}, Vec2{lb.x0, lb.y1}, Vec2{lb.x1, lb.y1}}) {
    Vec2 q = xf.Apply(c);
    x0 = std::min(x0, q.x);
    y0 = std::min(y0, q.y);
    x1 = std::max(x1, q.x);
    y1 = std::max(y1, q.y);
  }
  // Clipping to the picture is what makes Blend's indexing valid. A shape wholly outside leaves an
  // empty range, so the loops do nothing.
  int ix0 = std::max(0, static_cast<int>(std::floor(x0 - grow)));
  int iy0 = std::max(0, static_cast<int>(std::floor(y0 - grow)));
  int ix1 = std::min(w_ - 1, static_cast<int>(std::ceil(x1 + grow)));
  int iy1 = std::min(h_ - 1, static_cast<int>(std::ceil(y1 + grow)));
  double ramp = soft > 0 ? soft : 1;
  for (int y = iy0; y <= iy1; ++y) {
    for (int x = ix0; x <= ix1; ++x) {
      Vec2 local = xf.Inverse({x + 0.5, y + 0.5});
      double d = sdf(local) * xf.scale;
      // Folds the distance around the edge so that the band becomes the inside: with width 4 at
      // scale 1, a point 2 away on either side lands on 0.
      if (strokeWidth > 0) d = std::fabs(d) - strokeWidth * 0.5 * xf.scale;
      // The ramp is centred on the edge: coverage is 0.5 at distance 0, full at half a ramp inside
      // and zero at half a ramp outside.
      double cov = Clamp01(0.5 - d / ramp);
      if (cov <= 0) continue;
      Rgba c = paint.At(local);
      c.a = static_cast<float>(c.a * opacity);
      Blend(x, y, c, cov, mode);
    }
  }
}

void Raster::DrawMask(const std::vector<float>& mask, int mw, int mh, int x0, int y0, const Paint& paint,
                      const Affine& paintXf, double opacity) {
  for (int my = 0; my < mh; ++my) {
    int y = y0 + my;
    if (y < 0 || y >= h_) continue;
    for (int mx = 0; mx < mw; ++mx) {
      int x = x0 + mx;
      if (x < 0 || x >= w_) continue;
      float cov = mask[static_cast<size_t>(my) * mw + mx];
      if (cov <= 0) continue;
      // The mask is placed in image pixels but paint works in local coordinates, so the pixel
      // centre is mapped back first.
      Rgba c = paint.At(paintXf.Inverse({x + 0.5, y + 0.5}));
      c.a = static_cast<float>(c.a * opacity);
      Blend(x, y, c, cov, Mode::Over);
    }
  }
}

std::vector<uint8_t> Raster::ToRgba8(int levels) const {
  std::vector<uint8_t> out(px_.size() * 4);
  // Counts the gaps between levels: 3 levels give 2 steps, so a channel can become 0, 128 or 255.
  // Alpha is not stepped, which keeps edges smooth.
  double steps = std::max(2, std::min(levels, 256)) - 1;
  auto byte = [](double v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0)); };
  auto level = [steps, byte](double v) { return byte(std::round(Clamp01(v) * steps) / steps); };
  for (size_t i = 0; i < px_.size(); ++i) {
    const auto& p = px_[i];
    uint8_t a = byte(p[3]);
    // This test must come before the divisions below, which need a non-zero alpha.
    if (a == 0) {
      // Fully clear pixels are written as transparent black, whatever was blended there.
      out[i * 4] = out[i * 4 + 1] = out[i * 4 + 2] = out[i * 4 + 3] = 0;
      continue;
    }
    out[i * 4] = level(p[0] / p[3]);
    out[i * 4 + 1] = level(p[1] / p[3]);
    out[i * 4 + 2] = level(p[2] / p[3]);
    out[i * 4 + 3] = a;
  }
  return out;
}

void Raster::Blit(const Raster& src, int x0, int y0) {
  for (int y = 0; y < src.h_; ++y)
    for (int x = 0; x < src.w_; ++x) {
      int dx = x0 + x, dy = y0 + y;
      if (dx < 0 || dy < 0 || dx >= w_ || dy >= h_) continue;
      // Replaces the pixel instead of blending, so clear source pixels also overwrite what was
      // there.
      px_[static_cast<size_t>(dy) * w_ + dx] = src.px_[static_cast<size_t>(y) * src.w_ + x];
    }
}

double SdRoundRect(Vec2 p, Vec2 c, Vec2 half, double r) {
  // Caps the radius at the shorter half side: half sizes 10 and 4 with radius 6 use 4.
  r = std::min({r, half.x, half.y});
  double qx = std::fabs(p.x - c.x) - half.x + r, qy = std::fabs(p.y - c.y) - half.y + r;
  double outside = Len({std::max(qx, 0.0), std::max(qy, 0.0)});
  // The first term measures the distance outside the rounded core, the second is negative inside
  // it; at most one of them is non-zero.
  return outside + std::min(std::max(qx, qy), 0.0) - r;
}

double SdEllipse(Vec2 p, Vec2 c, Vec2 radii) {
  double dx = (p.x - c.x) / radii.x, dy = (p.y - c.y) / radii.y;
  double k = std::sqrt(dx * dx + dy * dy);
  if (radii.x == radii.y) return (k - 1) * radii.x;
  // First-order estimate: the implicit value over its gradient length; exact enough for edge ramps.
  double gx = dx / radii.x, gy = dy / radii.y;
  double g = std::sqrt(gx * gx + gy * gy);
  // At the centre the gradient vanishes, so the shorter radius is used as the depth instead of
  // dividing by zero.
  return g > 1e-9 ? (k * k - 1) / (2 * g) : -std::min(radii.x, radii.y);
}

double SdSegment(Vec2 p, Vec2 a, Vec2 b, double hw) {
  Vec2 pa{p.x - a.x, p.y - a.y}, ba{b.x - a.x, b.y - a.y};
  double l2 = ba.x * ba.x + ba.y * ba.y;
  // Clamping h keeps the nearest point between the ends, which gives round caps. Coinciding ends
  // make a dot.
  double h = l2 > 0 ? Clamp01((pa.x * ba.x + pa.y * ba.y) / l2) : 0;
  return Len({pa.x - ba.x * h, pa.y - ba.y * h}) - hw;
}

double SdPolygon(Vec2 p, const std::vector<Vec2>& v) {
  // Needs at least one point, since v[0] is read at once.
  size_t n = v.size();
  double d = (p.x - v[0].x) * (p.x - v[0].x) + (p.y - v[0].y) * (p.y - v[0].y);
  double s = 1;
  for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
    Vec2 e{v[j].x - v[i].x, v[j].y - v[i].y}, w{p.x - v[i].x, p.y - v[i].y};
    double l2 = e.x * e.x + e.y * e.y;
    double h = l2 > 0 ? Clamp01((w.x * e.x + w.y * e.y) / l2) : 0;
    Vec2 b{w.x - e.x * h, w.y - e.y * h};
    d = std::min(d, b.x * b.x + b.y * b.y);
    bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    // Flips the sign for each edge that a horizontal ray from p crosses, so an odd count means
    // inside. One end of the height test is inclusive and the other is not, so a corner shared by
    // two edges is not counted twice.
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

double SdArc(Vec2 p, Vec2 c, double radius, double fromDeg, double toDeg, double hw) {
  // Distance to the arc's centre line, then to its two end points when outside the swept angle.
  double span = toDeg - fromDeg;
  // The order of the two angles does not matter: 90 to 0 draws the same arc as 0 to 90.
  if (span < 0) {
    std::swap(fromDeg, toDeg);
    span = -span;
  }
  Vec2 q{p.x - c.x, p.y - c.y};
  double ang = std::atan2(q.y, q.x) * 180.0 / kPi;
  double rel = std::fmod(ang - fromDeg, 360.0);
  // fmod keeps the sign of its input, so negative results are moved into 0..360. For an arc from
  // 350 to 380, a point at 10 degrees gives -340, then 20, which lies within the span of 30.
  if (rel < 0) rel += 360.0;
  if (span >= 360.0 || rel <= span) return std::fabs(Len(q) - radius) - hw;
  auto end = [&](double deg) {
    double r = deg * kPi / 180.0;
    return Len({q.x - radius * std::cos(r), q.y - radius * std::sin(r)});
  };
  return std::min(end(fromDeg), end(toDeg)) - hw;
}

}  // namespace mediagen
