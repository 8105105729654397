/*
 * Turns the level source text into a map from relative path to JSON text, which stays in memory
 * until WriteFiles puts it on disk. GenerateLevels goes through the obstacle kinds first, because
 * each kind's footprint radius is needed when PlaceLevel sets out the levels. Levels refer to
 * obstacle templates and floor materials by path, so the paths written here and the references
 * inside the templates must change together.
 */
#include "LevelGen.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Content.h"
#include "JsonText.h"
#include "Placement.h"
#include "Source.h"
#include "Stages.h"

namespace tools::levelgen {

namespace {

const char* kObstacleFolder = "Prefabs/Obstacles/";

// index is the kind's position in the source list, so reordering the kinds changes the _index
// written to the templates. RigPos sits at the collider's centre.
ojson ObstacleTemplate(const Kind& k, int index, const Placement3D& p) {
  std::string owner = "Obstacle_" + k.tag;
  ojson t;
  t["name"] = k.tag;
  t["tag"] = k.tag;
  t["layer"] = "Obstacle";
  t["components"] = ojson::array({
      {{"type", "Rigidbody"}, {"mass", Num(k.mass, 3)}, {"isKinematic", true}},
      {{"type", "BoxCollider"}, {"center", Vec(p.center)}, {"size", Vec(p.size)}},
      {{"type", "ObstaclesCtrl"}, {"_index", index}},
  });
  t["children"] = ojson::array({{{"name", "RigPos"}, {"transform", {{"position", Vec(p.center)}}}},
                                VisualChild(k.visual, owner, p)});
  return t;
}

// Uses the obstacle's material owner, so both templates share the same material files. The mass is
// fixed at 1, not taken from the kind.
ojson ProjectileTemplate(const Kind& k, const Placement3D& p) {
  ojson t;
  t["name"] = k.pool;
  t["layer"] = "Projectile";
  t["components"] = ojson::array({
      {{"type", "Rigidbody"}, {"mass", 1}},
      {{"type", "BoxCollider"}, {"center", Vec(p.center)}, {"size", Vec(p.size)}},
      {{"type", "PoolObstaclesBase"}},
  });
  t["children"] = ojson::array({VisualChild(k.visual, "Obstacle_" + k.tag, p)});
  return t;
}

// The parts hang directly under the root, unscaled and not lifted, unlike the other templates that
// go through Fit.
ojson BoomTemplate(const Visual& v) {
  ojson t;
  t["name"] = "Boom";
  t["components"] = ojson::array({{{"type", "BoomCtrl"}}});
  t["children"] = Parts(v, "Boom");
  return t;
}

ojson LevelTemplate(const Source& s, const LevelPlan& l, int index, const std::vector<Placed>& items) {
  ojson floor;
  floor["name"] = "Floor";
  floor["layer"] = "Ground";
  // The margin is added on both sides: a floor of 40 with margin 5 gives a side of 50.
  double side = l.floor + 2 * s.floorMargin;
  // Centred at -0.5 with a height scale of 1, so the floor's top lies at y 0, where the obstacles
  // are placed.
  floor["transform"] = {{"position", Vec({0, -0.5, 0})}, {"scale", Vec({side, 1, side})}};
  floor["components"] = ojson::array(
      {{{"type", "BoxCollider"}},
       {{"type", "MeshFilter"}, {"primitive", "Cube"}},
       {{"type", "MeshRenderer"},
        {"materials", ojson::array({{{"asset", "Materials/Floor_" + std::to_string(l.floorColor)}}})}}});
  ojson children = ojson::array({floor});
  // One counter per kind, so names run on within a kind: tag_00, tag_01 and so on, whatever other
  // kinds come between.
  std::vector<int> numbers(s.kinds.size(), 0);
  for (const Placed& p : items) {
    const Kind& k = s.kinds[static_cast<size_t>(p.kind)];
    char name[64];
    std::snprintf(name, sizeof(name), "%s_%02d", k.tag.c_str(), numbers[static_cast<size_t>(p.kind)]++);
    ojson o;
    o["template"] = kObstacleFolder + k.tag;
    o["name"] = name;
    double turn = Rounded(p.rotationY, 1);
    // Rounding can reach a full turn: 359.97 becomes 360.0, which is written as 0.
    if (turn >= 360) turn = 0;
    o["transform"] = {{"position", ojson::array({Num(p.x, 2), 0, Num(p.z, 2)})},
                      {"rotation", ojson::array({0, Num(turn, 1), 0})}};
    children.push_back(o);
  }
  ojson t;
  t["name"] = "Level" + std::to_string(index);
  t["children"] = children;
  return t;
}

}  // namespace

// A path added twice keeps the later text.
void Add(Files& files, const std::string& path, const ojson& j) { files[path] = ToText(j); }

Files Generate(const std::string& sourceText) {
  Source s = ParseSource(sourceText);
  return GenerateLevels(s);
}

Files Generate(const std::string& levelsText, const std::string& stagesText) {
  Source s = ParseSource(levelsText);
  Files files = GenerateLevels(s);
  // Stage files are merged last, so they replace a level file with the same path.
  for (auto& [path, text] : GenerateStages(s, stagesText)) files[path] = text;
  return files;
}

Files GenerateLevels(const Source& s) {
  Files files;
  // Has the same order as s.kinds, so a kind's index also finds its radius.
  std::vector<double> radius;
  for (size_t i = 0; i < s.kinds.size(); ++i) {
    const Kind& k = s.kinds[i];
    Placement3D onField = Fit(k.visual, k.scale);
    radius.push_back(FootprintRadius(onField));
    Add(files, "Resources/" + std::string(kObstacleFolder) + k.tag + ".prefab.json",
        ObstacleTemplate(k, static_cast<int>(i), onField));
    Box b = VisualBox(k.visual);
    // The longest side of the unscaled box. Dividing the wanted length by it gives the scale: a 1
    // by 2 by 4 box with projectileLength 1 is scaled by 0.25. The kind's own scale plays no part
    // in its projectile.
    double longest = 2 * std::max({b.half.x, b.half.y, b.half.z});
    Add(files, "Bundles/prefabs/" + k.pool + ".prefab.json", ProjectileTemplate(k, Fit(k.visual, s.projectileLength / longest)));
    for (auto& [name, color] : k.visual.colors)
      Add(files, "Resources/" + MaterialPath("Obstacle_" + k.tag, name) + ".mat.json", MaterialFile(color));
  }
  Add(files, "Bundles/prefabs/Boom.prefab.json", BoomTemplate(s.boom));
  for (auto& [name, color] : s.boom.colors) Add(files, "Resources/" + MaterialPath("Boom", name) + ".mat.json", MaterialFile(color));
  for (size_t i = 0; i < s.floorColors.size(); ++i)
    Add(files, "Resources/Materials/Floor_" + std::to_string(i) + ".mat.json", MaterialFile(s.floorColors[i]));
  // Level numbers in paths and names start at 0 and follow source order, so inserting a level
  // renumbers those after it.
  for (size_t i = 0; i < s.levels.size(); ++i) {
    int index = static_cast<int>(i);
    auto items = PlaceLevel(s, s.levels[i], index, radius);
    Add(files, "Resources/Prefabs/Levels/Level" + std::to_string(i) + ".prefab.json",
        LevelTemplate(s, s.levels[i], index, items));
  }
  return files;
}

// Existing files are overwritten, but files no longer generated are not removed. An error stops
// the loop and leaves the files written so far in place.
void WriteFiles(const Files& files, const std::string& outDir) {
  for (auto& [rel, text] : files) {
    std::filesystem::path p = std::filesystem::path(outDir) / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
    // Also catches a failed open, since writing to an unopened stream sets the failure state.
    if (!out) throw std::runtime_error("cannot write " + p.string());
  }
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Expects a path relative to the output folder with forward slashes, like the keys of Files. The
// prefixes repeat the folders and name beginnings used in GenerateLevels, so a new kind of output
// there needs an entry here to be recognised.
bool IsGeneratedPath(const std::string& rel) {
  // rfind with position 0 can match only at the start, which makes it a prefix test.
  auto starts = [&](const char* prefix) { return rel.rfind(prefix, 0) == 0; };
  return starts("Resources/Prefabs/Levels/") || starts("Resources/Prefabs/Obstacles/") ||
         starts("Resources/Materials/Obstacle_") || starts("Resources/Materials/Floor_") ||
         starts("Resources/Materials/Boom_") || starts("Bundles/prefabs/Pool_") || starts("Bundles/prefabs/Boom") ||
         IsStagePath(rel);
}

}  // namespace tools::levelgen
