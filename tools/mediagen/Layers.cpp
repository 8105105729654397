/*
 * Turns a JSON list of layers into drawing calls on a raster. Draw walks the list, and DrawLayer
 * works out where each layer, or each of its repeated copies, lands. DrawOnce then goes back into
 * Draw for groups and templates, or hands the layer to DrawGeometry or DrawText. Transforms are
 * combined on the way down, so a shape stays in its own coordinates until it is drawn. List order
 * decides what covers what. The checks throw MediagenError with a "where" text that grows at each
 * level and so leads to the faulty layer.
 */
#include "Layers.h"

#include <algorithm>
#include <cmath>

#include "Params.h"
#include "TextRaster.h"

namespace mediagen {

using nlohmann::json;

namespace {
constexpr double kPi = 3.14159265358979323846;

// Gives -1 for a character that is no hex digit, which ParseColor tests for before it uses the
// value.
int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

Vec2 Point(const json& j, const std::string& where, const char* what) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
    throw MediagenError(where + ": \"" + what + "\" must be [x, y]");
  return {j[0].get<double>(), j[1].get<double>()};
}

Vec2 PointOf(const json& layer, const char* key, const std::string& where) {
  // The key must be checked first, because operator[] on a const json object has no defined result
  // for a missing key.
  if (!layer.contains(key)) throw MediagenError(where + ": \"" + key + "\" is required");
  return Point(layer[key], where, key);
}

// Two points are enough here because lines use this too; BuildGeometry asks for a third when the
// points form a polygon.
std::vector<Vec2> Points(const json& layer, const std::string& where) {
  if (!layer.contains("points") || !layer["points"].is_array() || layer["points"].size() < 2)
    throw MediagenError(where + ": \"points\" must list at least two [x, y] points");
  std::vector<Vec2> pts;
  for (const json& p : layer["points"]) pts.push_back(Point(p, where, "points"));
  return pts;
}

// Walks around the centre in steps of 180 / tips degrees, alternating between the outer and inner
// radius. Five tips give ten points 36 degrees apart, and at angle -90 the first one lies at c.y -
// outer.
std::vector<Vec2> StarPoints(Vec2 c, int tips, double outer, double inner, double angleDeg) {
  std::vector<Vec2> pts;
  for (int i = 0; i < tips * 2; ++i) {
    double r = i % 2 == 0 ? outer : inner;
    double a = (angleDeg + i * 180.0 / tips) * kPi / 180.0;
    pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return pts;
}

std::vector<Vec2> NgonPoints(Vec2 c, int sides, double r, double angleDeg) {
  std::vector<Vec2> pts;
  for (int i = 0; i < sides; ++i) {
    double a = (angleDeg + i * 360.0 / sides) * kPi / 180.0;
    pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return pts;
}

Raster::Bounds BoundsOf(const std::vector<Vec2>& pts, double grow) {
  // Starts inside out, so the first point sets all four edges. An empty list would leave the box
  // inverted.
  Raster::Bounds b{1e30, 1e30, -1e30, -1e30};
  for (Vec2 p : pts) {
    b.x0 = std::min(b.x0, p.x - grow);
    b.y0 = std::min(b.y0, p.y - grow);
    b.x1 = std::max(b.x1, p.x + grow);
    b.y1 = std::max(b.y1, p.y + grow);
  }
  return b;
}

// A shape's distance function with the box that encloses it, both in the layer's own coordinates
// before any transform. The functions capture their data by value, since they outlive the locals
// of BuildGeometry.
struct Geometry {
  Raster::Sdf sdf;
  Raster::Bounds bounds;
};

Geometry BuildGeometry(const json& l, const std::string& shape, const std::string& where) {
  if (shape == "rect") {
    if (!l.contains("rect") || !l["rect"].is_array() || l["rect"].size() != 4)
      throw MediagenError(where + ": \"rect\" must be [x, y, width, height]");
    double x = l["rect"][0].get<double>(), y = l["rect"][1].get<double>();
    double w = l["rect"][2].get<double>(), h = l["rect"][3].get<double>();
    double r = Number(l, "radius", 0, where);
    // The distance function wants centre and half size, while the source gives corner and size:
    // [10, 20, 40, 20] becomes centre (30, 30), half (20, 10) and bounds from (10, 20) to (50,
    // 40).
    Vec2 c{x + w / 2, y + h / 2}, half{w / 2, h / 2};
    return {[=](Vec2 p) { return SdRoundRect(p, c, half, r); }, {x, y, x + w, y + h}};
  }
  if (shape == "circle" || shape == "ellipse") {
    Vec2 c = PointOf(l, "center", where);
    Vec2 radii;
    if (shape == "circle") {
      double r = RequiredNumber(l, "r", where);
      radii = {r, r};
    } else {
      radii = PointOf(l, "radii", where);
    }
    return {[=](Vec2 p) { return SdEllipse(p, c, radii); },
            {c.x - radii.x, c.y - radii.y, c.x + radii.x, c.y + radii.y}};
  }
  if (shape == "polygon" || shape == "star" || shape == "ngon") {
    std::vector<Vec2> pts;
    if (shape == "polygon") {
      pts = Points(l, where);
    } else {
      Vec2 c = PointOf(l, "center", where);
      double r = RequiredNumber(l, "r", where);
      double angle = Number(l, "angle", -90, where);
      if (shape == "star")
        pts =
            StarPoints(c, static_cast<int>(Number(l, "tips", 5, where)), r, Number(l, "inner", r * 0.45, where), angle);
      else
        pts = NgonPoints(c, static_cast<int>(Number(l, "sides", 6, where)), r, angle);
    }
    // Also catches stars with fewer than two tips and ngons with fewer than three sides, whose
    // point lists come out too short or empty.
    if (pts.size() < 3) throw MediagenError(where + ": a polygon needs at least three points");
    return {[pts](Vec2 p) { return SdPolygon(p, pts); }, BoundsOf(pts, 0)};
  }
  if (shape == "line") {
    std::vector<Vec2> pts =
        l.contains("points") ? Points(l, where) : std::vector<Vec2>{PointOf(l, "from", where), PointOf(l, "to", where)};
    double hw = RequiredNumber(l, "width", where) / 2;
    return {[pts, hw](Vec2 p) {
              // The smallest distance to any segment is the distance to the whole polyline, so the
              // segments join into one shape and overlaps at the corners are not painted twice.
              double d = 1e30;
              for (size_t i = 1; i < pts.size(); ++i) d = std::min(d, SdSegment(p, pts[i - 1], pts[i], hw));
              return d;
            },
            BoundsOf(pts, hw)};
  }
  if (shape == "arc") {
    Vec2 c = PointOf(l, "center", where);
    double r = RequiredNumber(l, "r", where), hw = RequiredNumber(l, "width", where) / 2;
    double from = Number(l, "from", 0, where), to = Number(l, "to", 360, where);
    // The box covers the full ring whatever the angles are, reaching half the width beyond the
    // radius: r = 20 and width 6 give 23 on each side of the centre.
    return {[=](Vec2 p) { return SdArc(p, c, r, from, to, hw); },
            {c.x - r - hw, c.y - r - hw, c.x + r + hw, c.y + r + hw}};
  }
  throw MediagenError(where + ": unknown shape '" + shape + "'");
}
}  // namespace

Rgba ParseColor(const json& j, const json& colors, const std::string& where) {
  if (!j.is_string()) throw MediagenError(where + ": a colour must be a text like \"#RRGGBB\"");
  std::string s = j.get<std::string>();
  double alpha = 1;
  // The alpha suffix is cut off before anything else, so that it works the same for hex colours
  // and for names.
  if (size_t at = s.find('@'); at != std::string::npos) {
    try {
      alpha = std::stod(s.substr(at + 1));
    } catch (const std::exception&) {
      throw MediagenError(where + ": bad alpha in colour '" + s + "'");
    }
    s = s.substr(0, at);
  }
  if (!s.empty() && s[0] == '$') {
    std::string name = s.substr(1);
    if (!colors.contains(name)) throw MediagenError(where + ": unknown colour '$" + name + "'");
    Rgba c = ParseColor(colors[name], colors, where);
    c.a = static_cast<float>(c.a * alpha);
    return c;
  }
  // A text without a leading '#' becomes empty here and so fails the length check below. Short
  // forms are widened to eight digits first: "#F80" turns into FF8800FF, with full alpha.
  std::string hex = s.size() > 1 && s[0] == '#' ? s.substr(1) : "";
  if (hex.size() == 3) hex = {hex[0], hex[0], hex[1], hex[1], hex[2], hex[2]};
  if (hex.size() == 6) hex += "FF";
  if (hex.size() != 8) throw MediagenError(where + ": bad colour '" + s + "'");
  float v[4];
  for (int i = 0; i < 4; ++i) {
    int hi = Hex(hex[i * 2]), lo = Hex(hex[i * 2 + 1]);
    if (hi < 0 || lo < 0) throw MediagenError(where + ": bad colour '" + s + "'");
    v[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return {v[0], v[1], v[2], static_cast<float>(v[3] * alpha)};
}

Paint ParsePaint(const json& j, const json& colors, const std::string& where) {
  Paint p;
  if (j.is_string()) {
    // A plain colour is a paint with a single stop.
    p.stops.push_back({0.0, ParseColor(j, colors, where)});
    return p;
  }
  if (!j.is_object()) throw MediagenError(where + ": a paint is a colour or a gradient object");
  // When both keys are present, "linear" wins.
  const char* key = j.contains("linear") ? "linear" : j.contains("radial") ? "radial" : nullptr;
  if (!key) throw MediagenError(where + ": a gradient needs \"linear\" or \"radial\" stops");
  const json& stops = j[key];
  if (!stops.is_array() || stops.size() < 2) throw MediagenError(where + ": a gradient needs two stops or more");
  for (size_t i = 0; i < stops.size(); ++i) {
    // A stop is either [position, colour] or a bare colour, which is placed by its index: three
    // bare colours land at 0, 0.5 and 1. The two forms may be mixed, and the index counts all
    // stops. Having at least two stops keeps the divisor above zero.
    if (stops[i].is_array() && stops[i].size() == 2 && stops[i][0].is_number())
      p.stops.push_back({stops[i][0].get<double>(), ParseColor(stops[i][1], colors, where)});
    else
      p.stops.push_back(
          {static_cast<double>(i) / static_cast<double>(stops.size() - 1), ParseColor(stops[i], colors, where)});
  }
  if (std::string(key) == "linear") {
    p.kind = Paint::Kind::Linear;
    p.from = PointOf(j, "from", where);
    p.to = PointOf(j, "to", where);
  } else {
    p.kind = Paint::Kind::Radial;
    p.center = PointOf(j, "center", where);
    p.radius = RequiredNumber(j, "r", where);
  }
  return p;
}

// Wraps each step around the ones before it, in the fixed order scale, scaleXY, rotate, offset,
// whatever the order of the keys in the source. Since the offset comes last, it is neither scaled
// nor turned by its own layer. Without a "pivot" the painter's default one is used.
Affine LayerPainter::LocalTransform(const json& l, const std::string& where) const {
  Affine local;
  Vec2 pivot = l.contains("pivot") ? Point(l["pivot"], where, "pivot") : pivot_;
  if (l.contains("scale")) local = Affine::Scale(Number(l, "scale", 1, where), pivot).Then(local);
  if (l.contains("scaleXY")) {
    // Squashes (a tilted disc seen edge-on); edge ramps use the mean scale, close enough for soft edges.
    Vec2 s = Point(l["scaleXY"], where, "scaleXY");
    Affine sq;
    sq.a = s.x;
    sq.d = s.y;
    // Keeps the pivot in place: with pivot.x = 50 and s.x = 0.5 the shift is 25, and x = 50 maps
    // to 25 + 25 = 50.
    sq.tx = pivot.x * (1 - s.x);
    sq.ty = pivot.y * (1 - s.y);
    sq.scale = std::sqrt(std::fabs(s.x * s.y));
    local = sq.Then(local);
  }
  if (l.contains("rotate")) local = Affine::Rotate(Number(l, "rotate", 0, where), pivot).Then(local);
  if (l.contains("offset")) {
    Vec2 o = Point(l["offset"], where, "offset");
    local = Affine::Translate(o.x, o.y).Then(local);
  }
  return local;
}

void LayerPainter::Draw(const json& layers, const Affine& xf, const std::string& where, int depth) {
  if (!layers.is_array()) throw MediagenError(where + ": \"layers\" must be a list");
  // Groups and templates each add one level. Without this limit a template that uses itself would
  // recurse until the stack ran out.
  if (depth > 16) throw MediagenError(where + ": templates nest too deep (a template uses itself?)");
  for (size_t i = 0; i < layers.size(); ++i) DrawLayer(layers[i], xf, where + " layer " + std::to_string(i), depth);
}

void LayerPainter::DrawLayer(const json& l, const Affine& parent, const std::string& where, int depth) {
  if (!l.is_object()) throw MediagenError(where + ": a layer must be an object");
  // Worked out once and shared by the copies of a repeat, which differ only in the transform put
  // around it.
  Affine local = LocalTransform(l, where);
  if (!l.contains("repeat")) {
    DrawOnce(l, parent.Then(local), where, depth);
    return;
  }
  // Copies k = 0..count-1, each turned by k * rotate about the pivot and moved by k * offset.
  const json& r = l["repeat"];
  // A count of zero or less draws nothing. Copy 0 has no turn and no step, so it lies where the
  // layer would be without the repeat.
  int count = static_cast<int>(Number(r, "count", 1, where));
  double turn = Number(r, "rotate", 0, where);
  Vec2 step = r.contains("offset") ? Point(r["offset"], where, "offset") : Vec2{};
  Vec2 pivot = l.contains("pivot") ? Point(l["pivot"], where, "pivot") : pivot_;
  for (int k = 0; k < count; ++k) {
    Affine copy = Affine::Translate(step.x * k, step.y * k).Then(Affine::Rotate(turn * k, pivot));
    // The copy's turn goes around the layer's own placement, so a layer moved away from the pivot
    // by "offset" is carried around it: 12 copies with rotate 30 form a full ring.
    DrawOnce(l, parent.Then(copy).Then(local), where, depth);
  }
}

void LayerPainter::DrawOnce(const json& l, const Affine& xf, const std::string& where, int depth) {
  std::string shape = Text(l, "shape", "", where);
  if (shape == "group") {
    // Of the group's own settings only its transform, already part of xf, reaches the children.
    Draw(l.value("layers", json::array()), xf, where, depth + 1);
  } else if (shape == "use") {
    std::string name = Text(l, "template", "", where);
    if (!ctx_.templates.contains(name)) throw MediagenError(where + ": unknown template '" + name + "'");
    const json& t = ctx_.templates[name];
    // Arguments are merged with the template's params and put into its layers before drawing, so
    // Draw sees an ordinary layer list.
    json args = WithDefaults(l.value("args", json::object()), t.value("params", json::object()));
    Draw(Substitute(t.value("layers", json::array()), args), xf, where + " (" + name + ")", depth + 1);
  } else if (shape == "text") {
    DrawText(l, xf, where);
  } else {
    // Any other name ends up here, including a missing "shape", and BuildGeometry rejects those it
    // does not know.
    DrawGeometry(l, shape, xf, where);
  }
}

void LayerPainter::DrawGeometry(const json& l, const std::string& shape, const Affine& xf, const std::string& where) {
  Geometry g = BuildGeometry(l, shape, where);
  double soft = Number(l, "soft", 1, where), opacity = Number(l, "opacity", 1, where);
  // Any mode text other than "erase" means over.
  Raster::Mode mode = Text(l, "mode", "over", where) == "erase" ? Raster::Mode::Erase : Raster::Mode::Over;
  if (l.contains("fill"))
    target_.DrawShape(g.sdf, g.bounds, xf, ParsePaint(l["fill"], ctx_.colors, where), 0, soft, opacity, mode);
  // Drawn after the fill so that the stroke lies on top of it. Both use the same distance
  // function, and "opacity" is passed to each separately.
  if (l.contains("stroke")) {
    const json& s = l["stroke"];
    if (!s.is_object() || !s.contains("color"))
      throw MediagenError(where + ": \"stroke\" needs \"width\" and \"color\"");
    target_.DrawShape(g.sdf, g.bounds, xf, ParsePaint(s["color"], ctx_.colors, where),
                      RequiredNumber(s, "width", where), soft, opacity, mode);
  }
  if (!l.contains("fill") && !l.contains("stroke"))
    throw MediagenError(where + ": a shape needs \"fill\" or \"stroke\"");
}

void LayerPainter::DrawText(const json& l, const Affine& xf, const std::string& where) {
  // Glyphs are drawn upright as masks, and only the position and the single scale value of xf are
  // used below. The tolerance lets through rounding left over from a full turn.
  if (std::fabs(xf.b) > 1e-9 || std::fabs(xf.c) > 1e-9) throw MediagenError(where + ": texts cannot be rotated");
  TextStyle style;
  std::string font = Text(l, "font", "cjk", where);
  // A name that is not in the fonts table is taken as a font path itself.
  style.fontPath = ctx_.fonts.contains(font) ? ctx_.fonts[font].get<std::string>() : font;
  style.size = RequiredNumber(l, "size", where) * xf.scale;
  style.letterSpacing = Number(l, "spacing", 0, where) * xf.scale;
  style.maxWidth = Number(l, "maxWidth", 0, where) * xf.scale;
  double bold = Number(l, "bold", 0, where) * xf.scale;
  double outline = l.contains("outline") ? RequiredNumber(l["outline"], "width", where) * xf.scale : 0;
  double shadowGrow = l.contains("shadow") ? Number(l["shadow"], "grow", 0, where) * xf.scale : 0;
  // Dilate works within the mask's size, so the mask needs room for the widest growth from the
  // start. Bold 1.5, outline 3 and shadow grow 2 add up to 6.5, giving 7 + 2 = 9 pixels. The
  // shadow offset needs none, as it moves the whole mask.
  style.padding = static_cast<int>(std::ceil(bold + outline + shadowGrow)) + 2;
  TextMask m = RenderText(Text(l, "text", "", where), style);
  // Outline and shadow are grown from this thickened ink, not from the plain letters, so bold text
  // keeps its full outline width.
  std::vector<float> ink = Dilate(m.cov, m.width, m.height, bold);

  Vec2 pos = xf.Apply(PointOf(l, "pos", where));
  Vec2 anchor = l.contains("anchor") ? Point(l["anchor"], where, "anchor") : Vec2{0.5, 0.5};
  // Solves for the mask corner that puts the anchor point of the text box on pos, rounded to whole
  // pixels. With pos 100, boxX 9, boxW 60 and anchor 0.5 it is 61, so the box runs from 70 to 130.
  int x0 = static_cast<int>(std::lround(pos.x - m.boxX - anchor.x * m.boxW));
  int y0 = static_cast<int>(std::lround(pos.y - m.boxY - anchor.y * m.boxH));
  double opacity = Number(l, "opacity", 1, where);
  // Paints of a text are laid out over its own box, so gradients run from the top of the letters down.
  Affine paintXf = Affine::Translate(x0 + m.boxX, y0 + m.boxY);
  if (l.contains("shadow")) {
    const json& s = l["shadow"];
    Vec2 off = s.contains("offset") ? Point(s["offset"], where, "offset") : Vec2{0, 4};
    // Includes the outline width, so the shadow is that of the outlined letters. Shadow, outline
    // and ink are painted in this order, each over the last.
    std::vector<float> sh = Dilate(ink, m.width, m.height, outline + shadowGrow);
    target_.DrawMask(sh, m.width, m.height, x0 + static_cast<int>(std::lround(off.x * xf.scale)),
                     y0 + static_cast<int>(std::lround(off.y * xf.scale)),
                     ParsePaint(s.value("color", json("#00000080")), ctx_.colors, where), paintXf, opacity);
  }
  if (outline > 0) {
    // This is the whole grown letter, not just a rim; the ink drawn next covers its middle.
    std::vector<float> ol = Dilate(ink, m.width, m.height, outline);
    target_.DrawMask(ol, m.width, m.height, x0, y0,
                     ParsePaint(l["outline"].value("color", json("#000000")), ctx_.colors, where), paintXf, opacity);
  }
  target_.DrawMask(ink, m.width, m.height, x0, y0, ParsePaint(l.value("fill", json("#FFFFFF")), ctx_.colors, where),
                   paintXf, opacity);
}

}  // namespace mediagen
