#include "CityModels.h"

#include <cmath>

#include "JsonText.h"

namespace tools::citygen {

using levelgen::Num;

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kRimRadius = 1.06;  // the hole disc has radius 1 before the hole's scale
constexpr double kSkinHeight = 0.07;

// The fitted box of the parts: centre and size, with the parts lifted so their lowest point is on the ground.
struct Fit {
  Vec3 center, size;
  double lift = 0;
};

// A lowest point at -0.5 gives a lift of 0.5; parts floating above the ground get a negative lift
// and come down. The centre includes the lift, the parts themselves do not.
Fit FitParts(const std::vector<Part>& parts) {
  levelgen::Visual visual;
  visual.parts = parts;
  levelgen::Box b = levelgen::VisualBox(visual);
  Fit f;
  f.lift = -b.minY();
  f.center = {b.center.x, b.center.y + f.lift, b.center.z};
  f.size = {b.half.x * 2, b.half.y * 2, b.half.z * 2};
  return f;
}

// A primitive with its material; colour is a palette name.
ojson Piece(const std::string& name, const std::string& shape, const Vec3& pos, const Vec3& rot, const Vec3& scale,
            const std::string& color) {
  ojson t;
  t["position"] = Vec(pos);
  if (rot.x != 0 || rot.y != 0 || rot.z != 0) t["rotation"] = Vec(rot);
  t["scale"] = Vec(scale);
  ojson piece;
  piece["name"] = name;
  piece["transform"] = t;
  piece["components"] = ojson::array(
      {{{"type", "MeshFilter"}, {"primitive", shape}},
       {{"type", "MeshRenderer"}, {"materials", ojson::array({{{"asset", MaterialPath(color)}}})}}});
  return piece;
}

// A variant's entry wins, even when the part's colour is also a palette name. Otherwise the part's
// own colour stands, which ReadVictim has checked against the palette.
std::string ColorOf(const Part& p, const Variant* variant) {
  if (variant) {
    auto it = variant->colors.find(p.color);
    if (it != variant->colors.end()) return it->second;
  }
  return p.color;
}

// The soft shadow on the ground under the footprint.
ojson ShadowQuad(const Vec3& center, const Vec3& size) {
  return levelgen::FlatQuad("Shadow", "Materials/BlobShadow", {center.x, 0.03, center.z}, size.x * 1.4 + 0.3,
                            size.z * 1.4 + 0.3);
}

const char* VictimComponent(const VictimKind& v) {
  if (v.kind == "house") return "City.House";
  if (v.kind == "walker") return v.walker == "CarCtrl" ? "City.CarCtrl" : "City.CharacterCtrl";
  return "City.Victim";
}

}  // namespace

std::string MaterialPath(const std::string& color) { return "Gulpvale/Materials/City_" + color; }

// Walker files take the variant name alone, so those names have to differ between walker kinds.
// For a prop the variant is ignored.
std::string VictimTemplatePath(const VictimKind& v, const std::string& variant) {
  if (v.kind == "house") return "Gulpvale/Prefabs/Houses/" + v.name + "_" + variant;
  if (v.kind == "walker") return "Gulpvale/Prefabs/Walkers/" + variant;
  return "Gulpvale/Prefabs/Victims/" + v.name;
}

// Distance from the origin to the box centre plus half the box diagonal, so the circle holds the
// box at any yaw. A 3 by 4 box centred 1 m off the origin gives 1 + 2.5 = 3.5.
double FootprintRadius(const VictimKind& v) {
  Fit f = FitParts(v.parts);
  return std::hypot(f.center.x, f.center.z) + std::hypot(f.size.x, f.size.z) / 2;
}

ojson VictimTemplate(const VictimKind& v, int row, const Variant* variant) {
  Fit fit = FitParts(v.parts);
  ojson victim = {{"type", VictimComponent(v)}};
  if (v.kind == "walker") {
    victim["index"] = row;
    victim["speed"] = Num(v.speed, 3);
  } else {
    victim["id"] = row;
  }
  ojson t;
  t["name"] = variant ? (v.kind == "walker" ? variant->name : v.name + "_" + variant->name) : v.name;
  t["layer"] = "Obstacle";
  t["components"] = ojson::array({{{"type", "Rigidbody"}, {"mass", Num(v.mass, 3)}, {"isKinematic", true}},
                                  {{"type", "BoxCollider"}, {"center", Vec(fit.center)}, {"size", Vec(fit.size)}},
                                  victim});
  ojson visual = {{"name", "Visual"}, {"transform", {{"position", Vec({0, fit.lift, 0})}}}, {"children", ojson::array()}};
  for (const Part& p : v.parts)
    visual["children"].push_back(Piece(p.name, p.shape, p.position, p.rotation, p.scale, ColorOf(p, variant)));
  t["children"] = ojson::array({{{"name", "RigPos"}, {"transform", {{"position", Vec(fit.center)}}}}, visual});
  // A soft shadow under everything but the houses (which fade their whole tree when they block the view).
  if (v.kind != "house") t["children"].push_back(ShadowQuad(fit.center, fit.size));
  return t;
}

// The sign of rotary gives the direction and its size the speed: -30 becomes rotateDir false with
// speed 30, and 0 means no SkinRotate.
ojson SkinTemplate(const Skin& s, int index) {
  ojson comps = ojson::array({{{"type", "City.SkinCtrl"}, {"isRotary", s.rotary != 0}}});
  if (s.rotary != 0)
    comps.push_back({{"type", "City.SkinRotate"}, {"rotateDir", s.rotary > 0}, {"rotateSpeed", Num(std::abs(s.rotary), 3)}});
  ojson pieces = ojson::array();
  for (int i = 0; i < s.count; ++i) {
    // Angles start at +z and turn towards +x, matching yaw, so deg turns a piece to face outwards.
    // With 4 pieces the second sits at x = 1.06, z = 0. ReadSkin's minimum of 3 keeps count from
    // being zero.
    double a = 2 * kPi * i / s.count;
    double deg = std::fmod(360.0 * i / s.count, 360.0);
    Vec3 at{kRimRadius * std::sin(a), kSkinHeight, kRimRadius * std::cos(a)};
    const std::string& color = s.colors[static_cast<size_t>(i) % s.colors.size()];
    std::string name = "Piece" + std::to_string(i);
    // Rim length per piece, which a ring piece fills to nine tenths: 12 pieces give about 0.555
    // each, so cubes about 0.5 long with small gaps between them.
    double arc = 2 * kPi * kRimRadius / s.count;
    if (s.style == "ring") {
      pieces.push_back(Piece(name, "Cube", at, {0, deg, 0}, {arc * 0.9, 0.1, 0.16}, color));
    } else if (s.style == "spikes") {
      Vec3 out{(kRimRadius + 0.08) * std::sin(a), kSkinHeight, (kRimRadius + 0.08) * std::cos(a)};
      pieces.push_back(Piece(name, "Cube", out, {0, deg + 45, 0}, {0.2, 0.12, 0.2}, color));
    } else if (s.style == "orbs") {
      pieces.push_back(Piece(name, "Sphere", at, {}, {0.22, 0.18, 0.22}, color));
    } else {
      Vec3 out{(kRimRadius + 0.1) * std::sin(a), kSkinHeight, (kRimRadius + 0.1) * std::cos(a)};
      pieces.push_back(Piece(name, "Capsule", out, {90, deg, 0}, {0.18, 0.16, 0.1}, color));
    }
  }
  // Stands in front of the rim on +z; the 45 degree turn makes a corner point forward.
  if (s.rotary == 0) pieces.push_back(Piece("Heading", "Cube", {0, kSkinHeight, 1.32}, {0, 45, 0}, {0.22, 0.08, 0.22}, s.colors[0]));
  ojson t;
  t["name"] = "Skin" + std::to_string(index);
  t["components"] = comps;
  t["children"] = pieces;
  return t;
}

ojson MaterialFile(const std::string& hex) {
  ojson m;
  m["shader"] = "Maw/Lit";
  m["colors"] = {{"_Color", hex}};
  return m;
}

}  // namespace tools::citygen
