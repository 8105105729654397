/*
 * Turns a sprite and a rectangle into triangles in one of four ways, chosen by type_. Setters
 * store a value and mark the element dirty, and BuildMesh later dispatches to the matching
 * builder. Simple and Filled draw into drawingRect, which can keep the sprite's proportions, while
 * Sliced and Tiled cover the full rectangle and convert sprite pixels to local units with
 * pixelsPerUnit. The preferred sizes and SetNativeSize use the same conversion, so layout and
 * drawing agree.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/resources/Sprite.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMesh.h"

namespace engine {

namespace {
constexpr int kMaxTiles = 4096;

// Without a sprite the full 0 to 1 range is used, so plain coloured images go through the same
// builders.
Rect SpriteUv(const Sprite* s) { return s ? s->uvRect() : Rect{0, 0, 1, 1}; }

// Texture coordinates of a point of the drawing rectangle, the sprite's UV rectangle stretched over it.
Vector2 UvAt(Vector2 p, const Rect& r, const Rect& uv) {
  // A rectangle without width maps to the left edge of the UV rectangle instead of dividing by
  // zero.
  float u = r.width != 0.0f ? (p.x - r.x) / r.width : 0.0f;
  float v = r.height != 0.0f ? (p.y - r.y) / r.height : 0.0f;
  return {uv.x + u * uv.width, uv.y + v * uv.height};
}
}  // namespace

Image::Image() = default;

void Image::SetSprite(std::shared_ptr<Sprite> s) {
  if (s == sprite_) return;
  sprite_ = std::move(s);
  SetAllDirty();
}
void Image::SetOverrideSprite(std::shared_ptr<Sprite> s) {
  override_ = std::move(s);
  SetAllDirty();
}
void Image::SetType(Type t) {
  type_ = t;
  SetVerticesDirty();
}
void Image::SetPreserveAspect(bool v) {
  preserveAspect_ = v;
  SetVerticesDirty();
}
void Image::SetFillCenter(bool v) {
  fillCenter_ = v;
  SetVerticesDirty();
}
void Image::SetFillMethod(FillMethod m) {
  fillMethod_ = m;
  SetVerticesDirty();
}
void Image::SetFillAmount(float v) {
  // Clamping before the comparison means that setting 1.5 on a full image counts as no change and
  // triggers no rebuild.
  v = Mathf::Clamp01(v);
  if (v == fillAmount_) return;
  fillAmount_ = v;
  SetVerticesDirty();
}
void Image::SetFillClockwise(bool v) {
  fillClockwise_ = v;
  SetVerticesDirty();
}
void Image::SetFillOrigin(int v) {
  fillOrigin_ = v;
  SetVerticesDirty();
}
void Image::SetPixelsPerUnitMultiplier(float v) {
  // pixelsPerUnit() is used as a divisor, so the multiplier is kept above zero.
  ppuMultiplier_ = std::max(0.01f, v);
  SetVerticesDirty();
}

// Gives sprite pixels per local unit. A sprite at 200 on a canvas with reference 100 and
// multiplier 1 yields 2, so 64 pixels cover 32 units. A missing sprite or canvas counts as 100.
float Image::pixelsPerUnit() const {
  const Sprite* s = overrideSprite().get();
  float spritePpu = s ? s->pixelsPerUnit() : 100.0f;
  Canvas* c = canvas();
  float ref = c ? c->referencePixelsPerUnit() : 100.0f;
  return (ref > 0.0f ? spritePpu / ref : 1.0f) * ppuMultiplier_;
}

float Image::preferredWidth() const {
  const Sprite* s = overrideSprite().get();
  if (!s) return 0.0f;
  // The middle of a sliced or tiled image can shrink to nothing, so only the left and right
  // borders are asked for.
  if (type_ == Type::Sliced || type_ == Type::Tiled) return (s->border().x + s->border().z) / pixelsPerUnit();
  return s->rect().width / pixelsPerUnit();
}

float Image::preferredHeight() const {
  const Sprite* s = overrideSprite().get();
  if (!s) return 0.0f;
  if (type_ == Type::Sliced || type_ == Type::Tiled) return (s->border().y + s->border().w) / pixelsPerUnit();
  return s->rect().height / pixelsPerUnit();
}

void Image::SetNativeSize() {
  const Sprite* s = overrideSprite().get();
  RectTransform* rt = rectTransform();
  if (!s || !rt) return;
  float ppu = pixelsPerUnit();
  // Bringing the anchors together makes sizeDelta the size itself instead of an amount added to a
  // stretched anchor area.
  rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta({s->rect().width / ppu, s->rect().height / ppu});
}

Rect Image::drawingRect() const {
  const RectTransform* rt = rectTransform();
  Rect r = rt ? rt->rect() : Rect{};
  const Sprite* s = overrideSprite().get();
  // A missing transform leaves r empty, so this return also guards the use of rt->pivot() further
  // down.
  if (!preserveAspect_ || !s || s->rect().height <= 0.0f || r.height <= 0.0f) return r;
  float spriteRatio = s->rect().width / s->rect().height;
  Vector2 pivot = rt->pivot();
  // The side that is too long is cut and the freed length split by the pivot. A square sprite in a
  // 200 by 100 rectangle becomes 100 wide, and with pivot 0.5 it moves right by 50.
  if (r.width / r.height > spriteRatio) {
    float old = r.width;
    r.width = r.height * spriteRatio;
    r.x += (old - r.width) * pivot.x;
  } else {
    float old = r.height;
    r.height = r.width / spriteRatio;
    r.y += (old - r.height) * pivot.y;
  }
  return r;
}

void Image::BuildMesh(UiMesh& out) const {
  out.Clear();
  if (!rectTransform()) return;
  bool hasSprite = overrideSprite() != nullptr;
  switch (type_) {
    case Type::Simple: BuildSimple(out); break;
    case Type::Sliced: hasSprite ? BuildSliced(out) : BuildSimple(out); break;
    case Type::Tiled: hasSprite ? BuildTiled(out) : BuildSimple(out); break;
    case Type::Filled: BuildFilled(out); break;
  }
}

void Image::BuildSimple(UiMesh& out) const {
  Rect r = drawingRect();
  Rect uv = SpriteUv(overrideSprite().get());
  out.AddQuad(r.min(), r.max(), uv.min(), uv.max(), color_);
}

void Image::BuildSliced(UiMesh& out) const {
  const Sprite& s = *overrideSprite();
  Rect r = rectTransform()->rect();
  Rect uv = s.uvRect();
  Vector4 b = s.border();  // left, bottom, right, top in pixels
  float ppu = pixelsPerUnit();
  float l = b.x / ppu, bo = b.y / ppu, ri = b.z / ppu, t = b.w / ppu;
  // Borders wider than the rectangle shrink in proportion.
  if (l + ri > r.width && l + ri > 0.0f) {
    // Borders of 30 and 30 in a width of 40 scale by 2/3 to 20 each. The texture cuts below stay
    // as they were, so the border art is squeezed, not cropped.
    float k = r.width / (l + ri);
    l *= k;
    ri *= k;
  }
  if (bo + t > r.height && bo + t > 0.0f) {
    float k = r.height / (bo + t);
    bo *= k;
    t *= k;
  }
  float sw = s.rect().width, sh = s.rect().height;
  // Four cut lines per axis form nine cells. The texture is cut at the border's share of the
  // sprite: 16 of 64 pixels is a quarter of the UV width.
  const float xs[4] = {r.x, r.x + l, r.xMax() - ri, r.xMax()};
  const float ys[4] = {r.y, r.y + bo, r.yMax() - t, r.yMax()};
  const float us[4] = {uv.x, uv.x + (sw > 0 ? b.x / sw : 0) * uv.width, uv.xMax() - (sw > 0 ? b.z / sw : 0) * uv.width,
                       uv.xMax()};
  const float vs[4] = {uv.y, uv.y + (sh > 0 ? b.y / sh : 0) * uv.height,
                       uv.yMax() - (sh > 0 ? b.w / sh : 0) * uv.height, uv.yMax()};
  for (int x = 0; x < 3; ++x) {
    for (int y = 0; y < 3; ++y) {
      if (x == 1 && y == 1 && !fillCenter_) continue;
      // Absent borders, or a middle used up by them, produce empty cells that need no quad.
      if (xs[x + 1] - xs[x] <= 0.0f || ys[y + 1] - ys[y] <= 0.0f) continue;
      out.AddQuad({xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, {us[x], vs[y]}, {us[x + 1], vs[y + 1]}, color_);
    }
  }
}

void Image::BuildTiled(UiMesh& out) const {
  const Sprite& s = *overrideSprite();
  Rect r = rectTransform()->rect();
  Rect uv = s.uvRect();
  float ppu = pixelsPerUnit();
  float tw = s.rect().width / ppu, th = s.rect().height / ppu;
  // Both sizes are divisors below, so a sprite without area draws nothing.
  if (tw <= 0.0f || th <= 0.0f) return;
  // Rounding up includes a partial last tile: width 250 with tiles of 100 gives 3 columns.
  double cx = std::ceil(static_cast<double>(r.width) / tw), cy = std::ceil(static_cast<double>(r.height) / th);
  // The negated comparison also catches NaN, which a plain "greater than" test would let through
  // to the integer casts.
  if (!(cx * cy <= kMaxTiles)) {  // too many tiles (or a degenerate size): one stretched quad
    BuildSimple(out);
    return;
  }
  int nx = static_cast<int>(cx), ny = static_cast<int>(cy);
  for (int y = 0; y < ny; ++y) {
    for (int x = 0; x < nx; ++x) {
      Vector2 mn{r.x + x * tw, r.y + y * th};
      // The last column and row end at the rectangle's edge, and the UV is cut by the same share,
      // so a tile 50 of 100 wide shows half the texture undistorted.
      Vector2 mx{std::fmin(mn.x + tw, r.xMax()), std::fmin(mn.y + th, r.yMax())};
      Vector2 uvMax{uv.x + uv.width * (mx.x - mn.x) / tw, uv.y + uv.height * (mx.y - mn.y) / th};
      out.AddQuad(mn, mx, uv.min(), uvMax, color_);
    }
  }
}

void Image::BuildFilled(UiMesh& out) const {
  Rect r = drawingRect();
  Rect uv = SpriteUv(overrideSprite().get());
  for (const auto& poly : FilledRegion(r, fillMethod_, fillOrigin_, fillAmount_, fillClockwise_)) {
    // Indices count from the start of the whole mesh, so each polygon needs the offset of its own
    // first vertex.
    auto base = static_cast<uint32_t>(out.vertices.size());
    for (Vector2 p : poly) out.vertices.push_back({{p.x, p.y, 0.0f}, color_, UvAt(p, r, uv)});
    // The polygons are convex and counter-clockwise: a fan, reversed to the mesh's clockwise order.
    for (uint32_t i = 1; i + 1 < poly.size(); ++i) {
      // Four points give the triangles 0-2-1 and 0-3-2. Testing i + 1 < size rather than i < size
      // - 1 avoids unsigned wraparound for an empty polygon.
      out.indices.push_back(base);
      out.indices.push_back(base + i + 1);
      out.indices.push_back(base + i);
    }
  }
}

// "type" names the component class in templates, so the image type is written "imageType".
MAW_COMPONENT(Image) {
  c.Base<Graphic>()
      .Property("sprite", &Image::sprite, &Image::SetSprite)
      .Property("imageType", &Image::type, &Image::SetType)
      .Property("preserveAspect", &Image::preserveAspect, &Image::SetPreserveAspect)
      .Property("fillCenter", &Image::fillCenter, &Image::SetFillCenter)
      .Property("fillMethod", &Image::fillMethod, &Image::SetFillMethod)
      .Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount)
      .Property("fillClockwise", &Image::fillClockwise, &Image::SetFillClockwise)
      .Property("fillOrigin", &Image::fillOrigin, &Image::SetFillOrigin)
      .Property("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier, &Image::SetPixelsPerUnitMultiplier);
}

}  // namespace engine
