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
// Shared by every level: the soft shadow under each object and the floor's tile pattern.
const char* kBlobShadow = "Materials/BlobShadow";
const char* kFloorTiles = "Textures/FloorTiles";
// The ground around the floor reaches past every camera's far plane, so no void shows at the floor's edges.
constexpr double kGroundSide = 1200;

// Darker and a little greyer: the ground around a floor of this colour.
std::string GroundColor(const std::string& hex) {
  unsigned v = static_cast<unsigned>(std::stoul(hex.substr(1, 6), nullptr, 16));
  double c[3] = {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0};
  double grey = (c[0] + c[1] + c[2]) / 3;
  char out[8];
  int ch[3];
  for (int i = 0; i < 3; ++i) ch[i] = static_cast<int>(std::lround(255 * 0.7 * (0.8 * c[i] + 0.2 * grey)));
  std::snprintf(out, sizeof(out), "#%02X%02X%02X", ch[0], ch[1], ch[2]);
  return out;
}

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
                                VisualChild(k.visual, owner, p),
                                FlatQuad("Shadow", kBlobShadow, {p.center.x, 0.02, p.center.z}, Rounded(p.size.x * 1.4 + 0.3, 2),
                                         Rounded(p.size.z * 1.4 + 0.3, 2))});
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
  double side = l.floor + 2 * s.floorMargin;
  // The floor's own origin is on the ground's surface: the hole lets fall out whatever leaves it below ground
  // level, and a floor whose origin lay under the surface would go the moment the hole left its edge. Its slab
  // and its collider sit below the origin.
  floor["transform"] = {{"scale", Vec({side, 1, side})}};
  floor["components"] = ojson::array({{{"type", "BoxCollider"}, {"center", Vec({0, -0.5, 0})}}});
  ojson slab;
  slab["name"] = "Slab";
  slab["transform"] = {{"position", Vec({0, -0.5, 0})}};
  slab["components"] = ojson::array(
      {{{"type", "MeshFilter"}, {"primitive", "Cube"}},
       {{"type", "MeshRenderer"},
        {"materials", ojson::array({{{"asset", "Materials/Floor_" + std::to_string(l.floorColor)}}})}}});
  // The ground hangs under the floor: the level's own children are the floor and the obstacles (the run counts
  // them). A frame round the floor, not a sheet under it, so nothing is drawn twice; in the floor's local units
  // (the floor is `side` across, so 0.5 is its edge).
  std::string ground = "Materials/Floor_" + std::to_string(l.floorColor) + "_Ground";
  double far = Rounded(kGroundSide / 2 / side, 3), band = far - 0.5, mid = (far + 0.5) / 2;
  floor["children"] = ojson::array({slab, FlatQuad("GroundW", ground, {-mid, -0.04, 0}, band, 2 * far),
                                    FlatQuad("GroundE", ground, {mid, -0.04, 0}, band, 2 * far),
                                    FlatQuad("GroundS", ground, {0, -0.04, -mid}, 1, band),
                                    FlatQuad("GroundN", ground, {0, -0.04, mid}, 1, band)});
  ojson children = ojson::array({floor});
  std::vector<int> numbers(s.kinds.size(), 0);
  for (const Placed& p : items) {
    const Kind& k = s.kinds[static_cast<size_t>(p.kind)];
    char name[64];
    std::snprintf(name, sizeof(name), "%s_%02d", k.tag.c_str(), numbers[static_cast<size_t>(p.kind)]++);
    ojson o;
    o["template"] = kObstacleFolder + k.tag;
    o["name"] = name;
    double turn = Rounded(p.rotationY, 1);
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
  std::vector<double> radius;
  for (size_t i = 0; i < s.kinds.size(); ++i) {
    const Kind& k = s.kinds[i];
    Placement3D onField = Fit(k.visual, k.scale);
    radius.push_back(FootprintRadius(onField));
    Add(files, "Resources/" + std::string(kObstacleFolder) + k.tag + ".prefab.json",
        ObstacleTemplate(k, static_cast<int>(i), onField));
    Box b = VisualBox(k.visual);
    double longest = 2 * std::max({b.half.x, b.half.y, b.half.z});
    Add(files, "Bundles/prefabs/" + k.pool + ".prefab.json", ProjectileTemplate(k, Fit(k.visual, s.projectileLength / longest)));
    for (auto& [name, color] : k.visual.colors)
      Add(files, "Resources/" + MaterialPath("Obstacle_" + k.tag, name) + ".mat.json", MaterialFile(color));
  }
  Add(files, "Bundles/prefabs/Boom.prefab.json", BoomTemplate(s.boom));
  for (auto& [name, color] : s.boom.colors) Add(files, "Resources/" + MaterialPath("Boom", name) + ".mat.json", MaterialFile(color));
  for (size_t i = 0; i < s.floorColors.size(); ++i) {
    ojson floor = MaterialFile(s.floorColors[i]);
    floor["textures"] = {{"_MainTex", {{"asset", kFloorTiles}}}};
    Add(files, "Resources/Materials/Floor_" + std::to_string(i) + ".mat.json", floor);
    Add(files, "Resources/Materials/Floor_" + std::to_string(i) + "_Ground.mat.json", MaterialFile(GroundColor(s.floorColors[i])));
  }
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
