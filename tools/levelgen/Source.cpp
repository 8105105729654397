/*
 * Reads the levels source into a checked Source and measures the box around a visual. ParseSource
 * fills the Source in an order its later steps depend on: clear radius and floor colours, then
 * kinds, then levels, whose checks look the others up. The first check that fails throws
 * SourceError, so no half-filled Source is returned. ParseVisual checks kinds and the boom alike
 * and also serves the stages, while VisualBox works later on a finished Visual.
 */
#include "Source.h"

#include <cmath>
#include <set>

#include <nlohmann/json.hpp>

#include "LevelGen.h"

namespace tools::levelgen {

using nlohmann::json;

namespace {

constexpr double kPi = 3.14159265358979323846;
const std::set<std::string> kShapes = {"Cube", "Sphere", "Cylinder", "Capsule"};
// Arrange treats a name other than ring or grid as a cluster, so a misspelt pattern has to be
// refused here. A new pattern needs a branch there too.
const std::set<std::string> kPatterns = {"ring", "grid", "cluster"};

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw SourceError("levels source: " + where + ": " + what);
}

// Returns a reference into j, not a copy, so j must outlive the result.
const json& Need(const json& j, const char* key, const std::string& where) {
  if (!j.is_object() || !j.contains(key)) Fail(where, std::string("missing \"") + key + "\"");
  return j[key];
}

// Only an absent key gives the fallback; a key holding null or text is an error.
double Number(const json& j, const char* key, const std::string& where, double fallback) {
  if (!j.contains(key)) return fallback;
  if (!j[key].is_number()) Fail(where, std::string("\"") + key + "\" must be a number");
  return j[key].get<double>();
}

std::string Text(const json& j, const char* key, const std::string& where) {
  const json& v = Need(j, key, where);
  if (!v.is_string()) Fail(where, std::string("\"") + key + "\" must be a text");
  return v.get<std::string>();
}

Vec3 Vector(const json& j, const char* key, const std::string& where, Vec3 fallback) {
  if (!j.contains(key)) return fallback;
  const json& v = j[key];
  if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
    Fail(where, std::string("\"") + key + "\" must be [x, y, z]");
  return {v[0].get<double>(), v[1].get<double>(), v[2].get<double>()};
}

Kind ParseKind(const json& j, size_t index) {
  std::string where = "kind " + std::to_string(index);
  Kind k;
  k.tag = Text(j, "tag", where);
  k.pool = Text(j, "pool", where);
  // The cast drops decimals before the check below: 1.9 counts as 1, while 0.5 becomes 0 and is
  // refused.
  k.size = static_cast<int>(Number(j, "size", where, 1));
  k.group = static_cast<int>(Number(j, "group", where, 8));
  k.scale = Number(j, "scale", where, 1);
  // The size doubles as the default mass, so it has to be read first.
  k.mass = Number(j, "mass", where, k.size);
  if (k.size < 1 || k.group < 1 || k.scale <= 0 || k.mass <= 0)
    Fail(where, "size, group, scale and mass must be positive");
  k.visual = ParseVisual(j, where + " (" + k.tag + ")");
  return k;
}

int KindIndex(const Source& s, const std::string& tag, const std::string& where) {
  for (size_t i = 0; i < s.kinds.size(); ++i)
    if (s.kinds[i].tag == tag) return static_cast<int>(i);
  Fail(where, "unknown kind \"" + tag + "\"");
}

// Needs the clear radius, floor colours and kinds of s already filled in.
LevelPlan ParseLevel(const json& j, const Source& s, size_t index) {
  std::string where = "level " + std::to_string(index);
  LevelPlan l;
  const json& seed = Need(j, "seed", where);
  // The parser marks only whole literals without a minus sign as unsigned, so -1 and 1.0 are both
  // refused.
  if (!seed.is_number_unsigned()) Fail(where, "\"seed\" must be a whole number of 0 or more");
  l.seed = seed.get<uint64_t>();
  l.floor = Number(j, "floor", where, 60);
  l.floorColor = static_cast<int>(Number(j, "floorColor", where, 0));
  // A clear radius of 5 asks for a floor above 10. Passing this does not promise room for the
  // groups; PlaceLevel finds that out.
  if (l.floor <= 2 * s.clearRadius) Fail(where, "the floor must be larger than the clear zone");
  if (l.floorColor < 0 || l.floorColor >= static_cast<int>(s.floorColors.size()))
    Fail(where, "\"floorColor\" must index \"floorColors\"");
  const json& patterns = Need(j, "patterns", where);
  if (!patterns.is_array() || patterns.empty()) Fail(where, "\"patterns\" must list at least one pattern");
  for (const json& p : patterns) {
    if (!p.is_string() || !kPatterns.count(p.get<std::string>()))
      Fail(where, "patterns are \"ring\", \"grid\" or \"cluster\"");
    l.patterns.push_back(p.get<std::string>());
  }
  const json& counts = Need(j, "counts", where);
  if (!counts.is_object() || counts.empty()) Fail(where, "\"counts\" must give at least one kind");
  for (auto& [tag, n] : counts.items()) {
    if (!n.is_number_unsigned() || n.get<int>() < 1) Fail(where, "the count of \"" + tag + "\" must be 1 or more");
    l.counts.emplace_back(KindIndex(s, tag, where), n.get<int>());
  }
  return l;
}

}  // namespace

bool IsColor(const std::string& s) {
  if (s.size() != 7 || s[0] != '#') return false;
  // The cast matters because isxdigit is undefined for negative values, which a plain char can
  // hold for bytes above 127.
  for (size_t i = 1; i < s.size(); ++i)
    if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
  return true;
}

bool IsShape(const std::string& s) { return kShapes.count(s) > 0; }

Visual ParseVisual(const json& j, const std::string& where) {
  Visual v;
  const json& colors = Need(j, "colors", where);
  if (!colors.is_object() || colors.empty()) Fail(where, "\"colors\" must name at least one colour");
  for (auto& [name, value] : colors.items()) {
    if (!value.is_string() || !IsColor(value.get<std::string>())) Fail(where, "colour \"" + name + "\" must be \"#RRGGBB\"");
    v.colors.emplace_back(name, value.get<std::string>());
  }
  const json& parts = Need(j, "parts", where);
  if (!parts.is_array() || parts.empty()) Fail(where, "\"parts\" must list at least one part");
  std::set<std::string> names;
  for (size_t i = 0; i < parts.size(); ++i) {
    std::string pw = where + ", part " + std::to_string(i);
    Part p;
    p.name = Text(parts[i], "name", pw);
    p.shape = Text(parts[i], "shape", pw);
    if (!IsShape(p.shape)) Fail(pw, "unknown shape \"" + p.shape + "\"");
    // insert reports whether the name was new, so the second part of the same name fails here.
    if (!names.insert(p.name).second) Fail(pw, "two parts named \"" + p.name + "\"");
    p.position = Vector(parts[i], "position", pw, {});
    p.rotation = Vector(parts[i], "rotation", pw, {});
    p.scale = Vector(parts[i], "scale", pw, {1, 1, 1});
    p.color = Text(parts[i], "color", pw);
    // A part refers to its colour by name, so the name must be one declared above; this is why the
    // colours are read before the parts.
    bool known = false;
    for (auto& c : v.colors) known = known || c.first == p.color;
    if (!known) Fail(pw, "colour \"" + p.color + "\" is not in \"colors\"");
    v.parts.push_back(p);
  }
  return v;
}

Source ParseSource(const std::string& text) {
  // The arguments mean no callback, no exceptions and comments allowed: broken text comes back as
  // a discarded value, which the next line turns into a SourceError.
  json j = json::parse(text, nullptr, false, true);
  if (j.is_discarded() || !j.is_object()) throw SourceError("levels source: not a JSON object");
  Source s;
  // The fallbacks are the defaults Source itself declares, so they are kept in one place.
  s.clearRadius = Number(j, "clearRadius", "top", s.clearRadius);
  s.gap = Number(j, "gap", "top", s.gap);
  s.groupGap = Number(j, "groupGap", "top", s.groupGap);
  s.floorMargin = Number(j, "floorMargin", "top", s.floorMargin);
  if (s.floorMargin < 0) Fail("top", "\"floorMargin\" must be 0 or more");
  s.projectileLength = Number(j, "projectileLength", "top", s.projectileLength);
  const json& floors = Need(j, "floorColors", "top");
  if (!floors.is_array() || floors.empty()) Fail("top", "\"floorColors\" must list at least one colour");
  for (const json& c : floors) {
    if (!c.is_string() || !IsColor(c.get<std::string>())) Fail("floorColors", "colours are \"#RRGGBB\"");
    s.floorColors.push_back(c.get<std::string>());
  }
  const json& kinds = Need(j, "kinds", "top");
  if (!kinds.is_array() || kinds.size() != 12) Fail("top", "\"kinds\" must list the twelve obstacle kinds");
  std::set<std::string> tags;
  for (size_t i = 0; i < kinds.size(); ++i) {
    s.kinds.push_back(ParseKind(kinds[i], i));
    // Levels name kinds by tag and KindIndex returns the first match, so a second kind with the
    // same tag could not be reached.
    if (!tags.insert(s.kinds.back().tag).second) Fail("kind " + std::to_string(i), "duplicate tag");
  }
  s.boom = ParseVisual(Need(j, "boom", "top"), "boom");
  const json& levels = Need(j, "levels", "top");
  if (!levels.is_array() || levels.empty()) Fail("top", "\"levels\" must list the levels");
  for (size_t i = 0; i < levels.size(); ++i) s.levels.push_back(ParseLevel(levels[i], s, i));
  return s;
}

namespace {

// Half extents of a primitive before scale.
Vec3 ShapeHalf(const std::string& shape) {
  // These two are 2 units tall and 1 wide; the other shapes fill a unit cube.
  if (shape == "Cylinder" || shape == "Capsule") return {0.5, 1.0, 0.5};
  return {0.5, 0.5, 0.5};
}

// Rows of the rotation applied Z, then X, then Y (degrees).
void Rotation(const Vec3& euler, double m[3][3]) {
  auto rad = [](double d) { return d * kPi / 180.0; };
  double cx = std::cos(rad(euler.x)), sx = std::sin(rad(euler.x));
  double cy = std::cos(rad(euler.y)), sy = std::sin(rad(euler.y));
  double cz = std::cos(rad(euler.z)), sz = std::sin(rad(euler.z));
  double rz[3][3] = {{cz, -sz, 0}, {sz, cz, 0}, {0, 0, 1}};
  double rx[3][3] = {{1, 0, 0}, {0, cx, -sx}, {0, sx, cx}};
  double ry[3][3] = {{cy, 0, sy}, {0, 1, 0}, {-sy, 0, cy}};
  // First X times Z, then Y times that; a point is multiplied from the right, so Z acts on it
  // first. Swapping the factors changes the result for parts turned about more than one axis.
  double t[3][3];
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k < 3; ++k) t[i][k] = rx[i][0] * rz[0][k] + rx[i][1] * rz[1][k] + rx[i][2] * rz[2][k];
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k < 3; ++k) m[i][k] = ry[i][0] * t[0][k] + ry[i][1] * t[1][k] + ry[i][2] * t[2][k];
}

}  // namespace

Box VisualBox(const Visual& visual) {
  // Starts inside out so that the first part sets both corners. A visual without parts would keep
  // these values and give negative half extents; ParseVisual refuses such a list.
  Vec3 lo{1e30, 1e30, 1e30}, hi{-1e30, -1e30, -1e30};
  for (const Part& p : visual.parts) {
    Vec3 h = ShapeHalf(p.shape);
    // A mirrored part has a negative scale, which must not turn into a negative extent.
    h = {h.x * std::abs(p.scale.x), h.y * std::abs(p.scale.y), h.z * std::abs(p.scale.z)};
    double m[3][3];
    Rotation(p.rotation, m);
    double e[3];
    // The reach of a turned box along an axis is the sum of its half sides weighted by the
    // absolute row entries. A unit cube turned 45 degrees about Y reaches 0.707 along x and z
    // instead of 0.5. Round shapes are measured by their enclosing box too, so the result can be
    // larger than the shape.
    for (int i = 0; i < 3; ++i) e[i] = std::abs(m[i][0]) * h.x + std::abs(m[i][1]) * h.y + std::abs(m[i][2]) * h.z;
    lo = {std::min(lo.x, p.position.x - e[0]), std::min(lo.y, p.position.y - e[1]), std::min(lo.z, p.position.z - e[2])};
    hi = {std::max(hi.x, p.position.x + e[0]), std::max(hi.y, p.position.y + e[1]), std::max(hi.z, p.position.z + e[2])};
  }
  Box b;
  b.center = {(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, (lo.z + hi.z) / 2};
  b.half = {(hi.x - lo.x) / 2, (hi.y - lo.y) / 2, (hi.z - lo.z) / 2};
  return b;
}

}  // namespace tools::levelgen
