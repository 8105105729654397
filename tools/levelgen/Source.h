#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace tools::levelgen {

struct Vec3 {
  double x = 0, y = 0, z = 0;
};

// One engine primitive of a visual, placed in the visual's space; color names an entry of the visual's colours.
struct Part {
  std::string name;
  std::string shape;  // Cube, Sphere, Cylinder, Capsule
  Vec3 position;
  Vec3 rotation;  // Euler degrees
  Vec3 scale{1, 1, 1};
  std::string color;
};

struct Visual {
  std::vector<std::pair<std::string, std::string>> colors;  // name -> "#RRGGBB", in source order
  std::vector<Part> parts;
};

// An obstacle kind; its index is its position in the source's list.
struct Kind {
  std::string tag;
  std::string pool;  // projectile template name
  int size = 1;      // hole size needed to capture it
  int group = 8;     // most items of the kind in one arrangement
  double scale = 1;  // of the visual on the field
  double mass = 1;
  Visual visual;
};

struct LevelPlan {
  uint64_t seed = 0;
  double floor = 60;  // side of the square floor
  int floorColor = 0;
  std::vector<std::string> patterns;              // cycled over the level's groups
  std::vector<std::pair<int, int>> counts;        // kind index -> count, in source order
};

struct Source {
  double clearRadius = 5;       // around the hole's start: no obstacle group reaches into it
  double gap = 0.4;             // between neighbouring items of a group
  double groupGap = 1.5;        // between groups
  double floorMargin = 0;       // floor shown beyond the area obstacles use, on every side
  double projectileLength = 1.6;  // longest side of a projectile's visual
  std::vector<std::string> floorColors;
  std::vector<Kind> kinds;
  Visual boom;
  std::vector<LevelPlan> levels;
};

// A visual's "colors" and "parts" of a source object; throws SourceError naming where.
Visual ParseVisual(const nlohmann::json& j, const std::string& where);
bool IsColor(const std::string& s);
// One of the engine primitives a part can be: Cube, Sphere, Cylinder, Capsule.
bool IsShape(const std::string& s);

// Parses and checks the source text; throws SourceError naming what is wrong.
Source ParseSource(const std::string& text);

// Local box of a visual (before the visual's own scale): centre and half extents.
struct Box {
  Vec3 center;
  Vec3 half;
  double minY() const { return center.y - half.y; }
};
Box VisualBox(const Visual& visual);

}  // namespace tools::levelgen
