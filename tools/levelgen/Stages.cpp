/*
 * Builds the finishing stages' prefabs, materials and animator controllers from the stages source
 * and returns them as one map of file texts. GenerateStages parses the text and runs the two stage
 * builders and then the controllers. The builders return JSON nodes, which their callers nest
 * under a stage root, while the materials go as a side effect into the Files map handed down by
 * reference. The reading helpers throw SourceError at the first bad value, so a failed run returns
 * no files. Order matters: BossRoot checks the list of bosses that the controller loop later
 * indexes unchecked.
 */
#include "Stages.h"

#include <cmath>
#include <cstdio>
#include <functional>

#include "Content.h"
#include "JsonText.h"
#include "Source.h"

namespace tools::levelgen {

namespace {

using nlohmann::json;

// Both folders are relative to Resources, as asset references are; the Add calls put "Resources/"
// in front. IsStagePath spells the same folders out again, so a change here needs one there.
const char* kStageFolder = "Prefabs/Stages/";
const char* kAnimationFolder = "Animations/";
// BossRoot refuses a list of any other length, and its message says "five" in words.
constexpr int kBossCount = 5;

// Being noreturn, it lets the readers below use a value right after the check, with no else
// branch.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw SourceError("stages source: " + where + ": " + what);
}

// Returns a reference into j, so j must outlive the result. The presence check is essential:
// operator[] on a const object with an absent key is undefined behaviour, not an exception. A key
// holding null counts as present and is left to the caller's type check.
const json& Need(const json& j, const char* key, const std::string& where) {
  if (!j.is_object() || !j.contains(key)) Fail(where, std::string("missing \"") + key + "\"");
  return j[key];
}

// Takes whole and fractional numbers alike and checks no range. Callers that need a count cast the
// result, which cuts the fraction: 20.9 segments become 20.
double Number(const json& j, const char* key, const std::string& where) {
  const json& v = Need(j, key, where);
  if (!v.is_number()) Fail(where, std::string("\"") + key + "\" must be a number");
  return v.get<double>();
}

std::string Color(const json& j, const char* key, const std::string& where) {
  const json& v = Need(j, key, where);
  if (!v.is_string() || !IsColor(v.get<std::string>())) Fail(where, std::string("\"") + key + "\" must be \"#RRGGBB\"");
  return v.get<std::string>();
}

// An empty list is refused because OverSegment picks a colour by remainder of the list's size,
// which would divide by zero.
std::vector<std::string> Colors(const json& j, const char* key, const std::string& where) {
  const json& v = Need(j, key, where);
  if (!v.is_array() || v.empty()) Fail(where, std::string("\"") + key + "\" must list colours");
  std::vector<std::string> out;
  for (const json& c : v) {
    if (!c.is_string() || !IsColor(c.get<std::string>())) Fail(where, std::string("\"") + key + "\" lists \"#RRGGBB\" colours");
    out.push_back(c.get<std::string>());
  }
  return out;
}

// Exactly three numbers; a shorter or longer array is refused rather than padded or cut.
Vec3 Vector(const json& j, const char* key, const std::string& where) {
  const json& v = Need(j, key, where);
  if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
    Fail(where, std::string("\"") + key + "\" must be [x, y, z]");
  return {v[0].get<double>(), v[1].get<double>(), v[2].get<double>()};
}

// ---- Object builders ------------------------------------------------------------------------------------------

ojson Node(const std::string& name, Vec3 position = {}, Vec3 rotation = {}, Vec3 scale = {1, 1, 1}) {
  // Values equal to the defaults are left out, and with none left the transform goes too:
  // Node("BulletRoot") gives just a name. t starts as null, which counts as empty until a key is
  // set.
  ojson n;
  n["name"] = name;
  ojson t;
  if (position.x != 0 || position.y != 0 || position.z != 0) t["position"] = Vec(position);
  if (rotation.x != 0 || rotation.y != 0 || rotation.z != 0) t["rotation"] = Vec(rotation);
  if (scale.x != 1 || scale.y != 1 || scale.z != 1) t["scale"] = Vec(scale);
  if (!t.empty()) n["transform"] = t;
  return n;
}

// The path has neither the "Resources/" prefix nor a file suffix, which is the form Material
// returns.
ojson Asset(const std::string& path) { return {{"asset", path}}; }

// The result is an array, so callers can push further components, such as a collider, after the
// mesh and its renderer.
ojson Drawn(const std::string& primitive, const std::string& material) {
  return ojson::array({{{"type", "MeshFilter"}, {"primitive", primitive}},
                       {{"type", "MeshRenderer"}, {"materials", ojson::array({Asset(material)})}}});
}

// Takes scale before rotation, the reverse of Node. Both are Vec3, so swapped arguments compile
// without complaint.
ojson Shape(const std::string& name, const std::string& primitive, const std::string& material, Vec3 position,
            Vec3 scale, Vec3 rotation = {}) {
  ojson n = Node(name, position, rotation, scale);
  n["components"] = Drawn(primitive, material);
  return n;
}

// The child goes in by value: finish it first, as later changes to the caller's variable do not
// reach the parent. The "children" key appears with the first child, so a leaf has none.
void AddChild(ojson& parent, ojson child) {
  if (!parent.contains("children")) parent["children"] = ojson::array();
  parent["children"].push_back(std::move(child));
}

// Registers the material and returns the path to refer to it by: "Over_Side" is stored as
// "Resources/Materials/Over_Side.mat.json" and returned as "Materials/Over_Side". The name alone
// decides the file, so different colours need different names. A name with a new prefix must also
// be added to IsStagePath.
std::string Material(Files& files, const std::string& name, const std::string& color, const char* shader = "Maw/Lit") {
  std::string path = "Materials/" + name;
  Add(files, "Resources/" + path + ".mat.json", MaterialFile(color, shader));
  return path;
}

// The ground under a stage, out past its camera's far plane: the stage never shows the void around it.
ojson Backdrop(const std::string& material, double y) { return FlatQuad("Backdrop", material, {0, y, 0}, 1200, 1200); }

// The multiplier a panel lights ("x1.1" for panel 1 ... "x2.5" for panel 15, as the win screen writes it),
// lying on the panel's near end so the boxes on it do not cover it.
ojson PanelFigure(int panel, double length) {
  // Counting in whole tenths avoids rounding trouble: panel 5 gives 15 and "x1.5", while panel 10
  // gives 20 and "x2", without a decimal.
  int tenths = 10 + panel;
  std::string figure = "x" + std::to_string(tenths / 10) + (tenths % 10 ? "." + std::to_string(tenths % 10) : "");
  ojson label;
  label["name"] = "Multiplier";
  // The quarter turn about x lays the canvas flat, and 0.03 lifts it just off the panel's top at
  // height 0. At scale 0.02 its 400 by 160 become 8 by 3.2 units. The boxes stand at half the
  // length, farther along than this 0.2.
  label["rect"] = {{"position", Vec({0, 0.03, length * 0.2})},
                   {"rotation", Vec({90, 0, 0})},
                   {"sizeDelta", ojson::array({400, 160})},
                   {"scale", Vec({0.02, 0.02, 0.02})}};
  label["components"] = ojson::array({{{"type", "Canvas"}, {"renderMode", 2}},
                                      {{"type", "Text"},
                                       {"text", figure},
                                       {"fontSize", 96},
                                       {"fontStyle", 1},
                                       {"alignment", 4},
                                       {"color", "#4A33B8D9"},
                                       {"horizontalOverflow", 1},
                                       {"raycastTarget", false}},
                                      {{"type", "TextShadow"},
                                       {"outline", true},
                                       {"effectColor", "#FFFFFFB3"},
                                       {"effectDistance", ojson::array({4, 4})}}});
  return label;
}

// The hole as the finishing stages show it: a dark ball on a rim that wears the skin, a soft shade under it.
ojson StagePlayer(const std::vector<ojson>& extraComponents, Files& files) {
  // Heights below are relative to 0.51: the rim at -0.49 ends up 0.02 above the floor and the
  // shade at -0.5 ends up 0.01 above it, so floor, shade and rim never share a plane and flicker.
  ojson p = Node("Player", {0, 0.51, 0});
  // The controller is the HoleSkin file that GenerateStages writes. The caller's components follow
  // the Animator.
  ojson comps = ojson::array({{{"type", "Animator"}, {"controller", Asset(std::string(kAnimationFolder) + "HoleSkin")}}});
  for (const ojson& c : extraComponents) comps.push_back(c);
  p["components"] = comps;
  AddChild(p, Shape("Body", "Sphere", Material(files, "Stage_HoleBody", "#101018", "Maw/Unlit"), {}, {1, 1, 1}));
  // The name must stay "Skin", directly under the player: each track of SkinController finds its
  // target by that path. The material is the one GenerateStages adds for both stages.
  ojson rim = Node("Skin", {0, -0.49, 0});
  rim["components"] = ojson::array({{{"type", "MeshFilter"}},
                                    {{"type", "MeshRenderer"}, {"materials", ojson::array({Asset("Materials/Hole_Skin")})}}});
  rim["components"].push_back({{"type", "Ring"}, {"radius", 1.0}, {"innerRadius", 0.62}, {"segments", 40}});
  AddChild(p, rim);
  AddChild(p, FlatQuad("Shade", "Materials/Hole_Shade", {0, -0.5, 0}, 3.6, 3.6));
  return p;
}

// Both stages share this lens. BossRoot's sky depends on it twice: its distance must stay below
// the far plane of 400, and its height is matched to the 60 degree view.
ojson StageCamera(Vec3 position, Vec3 rotation, const std::string& background, const std::vector<ojson>& extra = {}) {
  ojson c = Node("Camera", position, rotation);
  ojson comps = ojson::array({{{"type", "Camera"},
                               {"fieldOfView", 60},
                               {"farClipPlane", 400},
                               {"clearFlags", 2},
                               {"backgroundColor", background}}});
  for (const ojson& e : extra) comps.push_back(e);
  c["components"] = comps;
  return c;
}

// ---- Over stage -----------------------------------------------------------------------------------------------

ojson OverSegment(const json& over, int i, Files& files) {
  // Segment i starts at z = i * length and everything in it is placed relative to that start. The
  // settings are read again for each segment, so a bad one already fails at segment 0, except
  // finishColor and lanes, which are read where they are used.
  const std::string where = "over";
  int segments = static_cast<int>(Number(over, "segments", where));
  double length = Number(over, "segmentLength", where);
  double width = Number(over, "width", where);
  int from = static_cast<int>(Number(over, "breakableFrom", where));
  int to = static_cast<int>(Number(over, "breakableTo", where));
  double box = Number(over, "breakableSize", where);
  auto colors = Colors(over, "breakableColors", where);
  char name[32];
  // Two digits keep the names in order as text, "Segment02" before "Segment10". The buffer holds
  // any int.
  std::snprintf(name, sizeof(name), "Segment%02d", i);
  ojson seg = Node(name, {0, 0, i * length});
  // Each panel its own material: the stage colours them one by one.
  bool last = i == segments - 1;
  // The finish colour wins over the alternating grey and white: with 18 segments, the last one,
  // index 17, is odd but not grey.
  std::string panelColor = last ? Color(over, "finishColor", where) : (i % 2 == 1 ? "#E6E6E6" : "#FFFFFF");
  // Centred at -0.2 and 0.4 thick, the panel has its top at height 0, where boxes and player
  // stand. Being 0.2 shorter than the segment, it leaves 0.1 at each end and so a 0.2 gap between
  // neighbours.
  ojson panel = Shape("Panel", "Cube", Material(files, "Over_Panel" + std::to_string(i), panelColor),
                      {0, -0.2, length / 2}, {width, 0.4, length - 0.2});
  panel["layer"] = "Ground";
  panel["components"].push_back({{"type", "BoxCollider"}});
  AddChild(seg, panel);
  // OverRoot writes this material once; here it is only referred to. Each rail is 0.6 wide and
  // centred 0.3 beyond the edge, so it touches the panel without overlapping: width 8 puts the
  // right rail from 4.0 to 4.6. Rails run the full length, with no gaps.
  std::string side = "Materials/Over_Side";
  for (double x : {-1.0, 1.0})
    AddChild(seg, Shape(x < 0 ? "RailL" : "RailR", "Cube", side, {x * (width / 2 + 0.3), 0.2, length / 2}, {0.6, 0.8, length}));
  // Segment 3 is panel 1 ("x1.1") and segment 17 is panel 15 ("x2.5"); segments outside that span
  // get no figure.
  int panelNumber = i - 2;
  if (panelNumber >= 1 && panelNumber <= 15) AddChild(seg, PanelFigure(panelNumber, length));
  // From breakableFrom on, each segment has an ObstacleRoot, even past breakableTo, where it stays
  // empty. The children array is set by hand because AddChild makes it only for a first child.
  if (i >= from) {
    ojson things = Node("ObstacleRoot");
    things["children"] = ojson::array();
    if (i <= to) {
      const json& lanes = Need(over, "lanes", where);
      for (size_t l = 0; l < lanes.size(); ++l) {
        double x = lanes[l].get<double>();
        // Shifts the colours by one per segment: with three colours, segment 4 shows 1, 2, 0 over
        // its lanes and segment 5 shows 2, 0, 1. The index also names the material, which OverRoot
        // writes from the same list.
        size_t c = (static_cast<size_t>(i) + l) % colors.size();
        // A fixed scramble instead of a random draw, so equal sources give equal files. The turn
        // runs from -20 to 19 degrees: segment 5, lane 1 gives 85 + 29 = 114, remainder 34, turn
        // 14.
        double turn = static_cast<double>((i * 17 + static_cast<int>(l) * 29) % 40 - 20);
        // Half the box size as height rests it on the panel top.
        ojson b = Shape("Box" + std::to_string(l), "Cube", "Materials/Over_Breakable_" + std::to_string(c),
                        {x, box / 2, length / 2}, {box, box, box}, {0, turn, 0});
        b["layer"] = "Breakable";
        b["components"].push_back({{"type", "BoxCollider"}});
        AddChild(things, b);
      }
    }
    AddChild(seg, things);
  }
  return seg;
}

// Parts are placed around the base's centre, which the node lifts to height 2. The base reaches up
// to 0.7, where the lid (0.7 to 1.2) begins, slightly wider so that it overhangs.
ojson Chest(const json& over, Files& files) {
  const std::string where = "over.chestColors";
  const json& c = Need(over, "chestColors", "over");
  std::string wood = Material(files, "Over_Chest_Wood", Color(c, "Wood", where));
  std::string trim = Material(files, "Over_Chest_Trim", Color(c, "Trim", where));
  std::string gem = Material(files, "Over_Chest_Gem", Color(c, "Gem", where), "Maw/Unlit");
  ojson chest = Node("Obj_Diamond", {0, 2, 0});
  AddChild(chest, Shape("Base", "Cube", wood, {0, 0, 0}, {2.4, 1.4, 1.6}));
  AddChild(chest, Shape("Lid", "Cube", trim, {0, 0.95, 0}, {2.5, 0.5, 1.7}));
  AddChild(chest, Shape("Gem", "Cube", gem, {0, 1.75, 0}, {0.8, 0.8, 0.8}, {45, 0, 45}));
  return chest;
}

// One model per obstacle kind, all stacked at the same spot and inactive. Multiplying previewScale
// by the kind's own field scale keeps the kinds' sizes in proportion to one another.
ojson Previews(const Source& levels, const json& over) {
  double height = Number(over, "previewHeight", "over");
  double scale = Number(over, "previewScale", "over");
  ojson next = Node("Obj_NextObj", {0, height, 4});
  for (size_t i = 0; i < levels.kinds.size(); ++i) {
    const Kind& k = levels.kinds[i];
    Placement3D p = Fit(k.visual, k.scale * scale);
    ojson v = VisualChild(k.visual, "Obstacle_" + k.tag, p);
    // Name and active flag must be set before AddChild, which stores a copy.
    v["name"] = "Next_" + k.tag;
    v["active"] = false;
    AddChild(next, v);
  }
  return next;
}

// Writes the side and breakable materials, which all segments share, once and up front. Their
// returned paths are dropped, since OverSegment builds the same names itself; the names in both
// places must agree.
ojson OverRoot(const Source& levels, const json& over, Files& files) {
  Material(files, "Over_Side", Color(over, "sideColor", "over"));
  auto colors = Colors(over, "breakableColors", "over");
  for (size_t i = 0; i < colors.size(); ++i) Material(files, "Over_Breakable_" + std::to_string(i), colors[i]);
  ojson root = Node("OverRoot");
  root["components"] = ojson::array({{{"type", "OverRootCtrl"}}});
  ojson ground = Node("GroundRoot");
  int segments = static_cast<int>(Number(over, "segments", "over"));
  // Panel 15 sits on segment index 17, so 17 segments would end at panel 14 and lose "x2.5".
  if (segments < 18) Fail("over", "the track needs at least 18 segments (15 panels from segment 3)");
  for (int i = 0; i < segments; ++i) AddChild(ground, OverSegment(over, i, files));
  AddChild(root, ground);
  AddChild(root, StagePlayer({}, files));
  AddChild(root, Node("BulletRoot"));
  // The chest and the previews are placed relative to this node, so chestZ moves both together.
  ojson next = Node("NextRoot", {0, 0, Number(over, "chestZ", "over")});
  AddChild(next, Chest(over, files));
  AddChild(next, Previews(levels, over));
  AddChild(root, next);
  AddChild(root, StageCamera({0, 15, -20}, {30, 0, 0}, Color(over, "skyColor", "over")));
  // At -0.6 the ground lies below the panels' undersides at -0.4 and so does not cut through them.
  AddChild(root, Backdrop(Material(files, "Over_Ground", Color(over, "groundColor", "over")), -0.6));
  return root;
}

// ---- Boss stage -----------------------------------------------------------------------------------------------

struct Rig {
  // Equals the leg length in BossModel, so the feet reach height 0. BossController reads the same
  // default for its body keys, which are absolute positions; a different value there would make
  // the body jump off the legs.
  double hip = 1.2;  // height of the hips (legs hang from here, the body stands on it)
};

ojson Limb(const std::string& name, Vec3 pivot, Vec3 size, const std::string& material) {
  ojson limb = Node(name, pivot);
  AddChild(limb, Shape("Mesh", "Cube", material, {0, -size.y / 2, 0}, size));
  return limb;
}

ojson BossModel(int n, const json& b, Files& files) {
  std::string where = "boss " + std::to_string(n);
  double s = Number(b, "scale", where);
  // ParseVisual reads "colors" and "parts", while the source calls the added parts "extras", so a
  // small object with the expected keys is put together.
  Visual extras = ParseVisual(ojson{{"colors", Need(b, "colors", where)}, {"parts", Need(b, "extras", where)}}, where);
  // The rig below uses these three colours whatever the extras need, so each must be present; the
  // returned text is not used.
  for (const char* c : {"Skin", "Armor", "Eye"}) Color(Need(b, "colors", where), c, where);
  std::string owner = "Boss_" + std::to_string(n);
  // Covers all colours, those used only by extras included. The owner prefix, as in "Boss_2_Skin",
  // keeps bosses with equal colour names apart.
  for (auto& [name, color] : extras.colors) Material(files, owner + "_" + name, color);
  auto mat = [&](const char* c) { return MaterialPath(owner, c); };
  Rig rig;
  // The model is built facing +z, with the eyes at z 0.48, and the half turn makes it look back
  // towards the player. BossController repeats this 180 in its root channel. The scale sits on the
  // root, so all sizes below are for scale 1.
  ojson boss = Node("BOSS_" + std::to_string(n), {}, {0, 180, 0}, {s, s, s});
  // Boss 1 alone starts active; all five models share one parent and place.
  if (n != 1) boss["active"] = false;
  boss["components"] = ojson::array({{{"type", "Animator"},
                                      {"controller", Asset(std::string(kAnimationFolder) + "Boss_" + std::to_string(n))}}});
  AddChild(boss, Limb("LegL", {-0.45, rig.hip, 0}, {0.5, 1.2, 0.6}, mat("Armor")));
  AddChild(boss, Limb("LegR", {0.45, rig.hip, 0}, {0.5, 1.2, 0.6}, mat("Armor")));
  ojson body = Node("Body", {0, rig.hip, 0});
  AddChild(body, Shape("Torso", "Cube", mat("Skin"), {0, 0.8, 0}, {1.6, 1.6, 1.0}));
  AddChild(body, Shape("Belt", "Cube", mat("Armor"), {0, 0.1, 0}, {1.7, 0.3, 1.1}));
  AddChild(body, Shape("Head", "Sphere", mat("Skin"), {0, 2.05, 0}, {1.1, 1.1, 1.1}));
  AddChild(body, Shape("EyeL", "Sphere", mat("Eye"), {-0.22, 2.15, 0.48}, {0.2, 0.2, 0.2}));
  AddChild(body, Shape("EyeR", "Sphere", mat("Eye"), {0.22, 2.15, 0.48}, {0.2, 0.2, 0.2}));
  AddChild(body, Limb("ArmL", {-1.05, 1.45, 0}, {0.45, 1.3, 0.5}, mat("Skin")));
  AddChild(body, Limb("ArmR", {1.05, 1.45, 0}, {0.45, 1.3, 0.5}, mat("Skin")));
  // Extras hang on the body, not the root, so they move with its bob and its leaning.
  for (const ojson& part : Parts(extras, owner)) AddChild(body, part);
  AddChild(boss, body);
  return boss;
}

ojson HpBar() {
  ojson canvas;
  canvas["name"] = "Canvas";
  // At scale 0.01 the bar measures 4 by 0.56 units.
  canvas["rect"] = {{"position", ojson::array({0, 5.8, 0})}, {"sizeDelta", ojson::array({400, 56})},
                    {"scale", ojson::array({0.01, 0.01, 0.01})}};
  canvas["components"] = ojson::array({{{"type", "Canvas"}, {"renderMode", 2}}});
  ojson bar;
  bar["name"] = "HpBar";
  bar["rect"] = {{"anchorMin", ojson::array({0, 0})}, {"anchorMax", ojson::array({1, 1})},
                 {"sizeDelta", ojson::array({0, 0})}};
  // The reference is a path of node names from the stage root, so renaming Boss, Canvas, HpBar or
  // Fill must be matched here. The slider starts full, at 1 of 0 to 1.
  bar["components"] = ojson::array({{{"type", "Image"}, {"color", "#1A1426"}, {"raycastTarget", false}},
                                    {{"type", "Slider"},
                                     {"interactable", false},
                                     {"fillRect", {{"ref", "Boss/Canvas/HpBar/Fill"}}},
                                     {"minValue", 0},
                                     {"maxValue", 1},
                                     {"value", 1}}});
  ojson fill;
  fill["name"] = "Fill";
  // Stretched to the bar's corners and made 8 smaller each way, which leaves a dark border of 4 on
  // every side.
  fill["rect"] = {{"anchorMin", ojson::array({0, 0})}, {"anchorMax", ojson::array({1, 1})},
                  {"sizeDelta", ojson::array({-8, -8})}};
  fill["components"] = ojson::array({{{"type", "Image"}, {"color", "#E8413C"}, {"raycastTarget", false}}});
  AddChild(bar, fill);
  AddChild(canvas, bar);
  return canvas;
}

// A trigger box across the lane: 2 high around height 1, so it stands from 0 to 2, and 1 deep
// along z. ctrl is the component type that goes with it.
ojson Area(const std::string& name, const std::string& ctrl, double z, double width) {
  ojson a = Node(name, {0, 1, z});
  a["components"] = ojson::array({{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", Vec({width, 2, 1})}},
                                  {{"type", ctrl}}});
  return a;
}

// Besides returning the stage root, adds the pillar prefab, the sky material and the stage's other
// materials to files.
ojson BossRoot(const json& boss, Files& files) {
  const std::string where = "boss";
  double width = Number(boss, "laneWidth", where);
  double length = Number(boss, "laneLength", where);
  std::string ground = Material(files, "Boss_Ground", Color(boss, "groundColor", where));
  std::string lane = Material(files, "Boss_Lane", Color(boss, "laneColor", where));
  std::string pillarMat = Material(files, "Boss_Pillar", Color(boss, "pillarColor", where));
  ojson pillar = Node("Pillar");
  // The cylinder primitive is 2 units tall, so scale 4 at height 4 stands from 0 to 8, where the
  // cap begins.
  AddChild(pillar, Shape("Column", "Cylinder", pillarMat, {0, 4, 0}, {1.6, 4, 1.6}));
  AddChild(pillar, Shape("Cap", "Cube", pillarMat, {0, 8.2, 0}, {2.4, 0.4, 2.4}));
  // A prefab of its own, because the CircleShape component below refers to it by path instead of
  // holding pillar nodes.
  Add(files, std::string("Resources/") + kStageFolder + "Pillar.prefab.json", pillar);

  ojson root = Node("BossRoot");
  root["active"] = false;
  root["components"] = ojson::array({{{"type", "BossRootCtrl"}}});
  ojson camera = StageCamera({0, 6.5, -14}, {15, 0, 0}, Color(boss, "skyColor", where), {{{"type", "BossCameraCtrl"}}});
  // The quad wearing this sky is 440 high and stands 380 in front of a 60 degree camera, where the
  // view is 2 * 380 * tan(30) = 438.8 high, so it just fills the picture. It must be added to the
  // camera before the camera is copied into the root.
  ojson sky = MaterialFile("#FFFFFF", "UI/Default");  // unlit and without fog: the picture as drawn
  sky["textures"] = {{"_MainTex", Asset("Textures/BossSky")}};
  Add(files, "Resources/Materials/Boss_Sky.mat.json", sky);
  // The sky moves with the camera, just inside its far plane, its horizon where the camera sees the horizon.
  AddChild(camera, Shape("Sky", "Quad", "Materials/Boss_Sky", {0, 0, 380}, {900, 440, 1}));
  AddChild(root, camera);
  AddChild(root, StagePlayer({{{"type", "BossPlayerCtrl"}}}, files));
  ojson launcher = Node("Launcher", Vector(boss, "launcher", where));
  launcher["components"] = ojson::array({{{"type", "BulletFireCtrl"}}});
  AddChild(root, launcher);
  AddChild(root, Node("BulletRoot"));
  ojson groundRoot = Node("GroundRoot");
  double radius = Number(boss, "arenaRadius", where);
  // Arena and lane share a centre and the lane runs from z -10 to laneLength - 10, starting behind
  // the player at 0. The arena's top is at -0.1, exactly where the 0.1 thick lane begins, so the
  // lane's surface is height 0. The factor 2.4 gives a disc of 1.2 times the pillar circle's
  // radius.
  AddChild(groundRoot, Shape("Arena", "Cylinder", ground, {0, -0.6, length / 2 - 10}, {radius * 2.4, 0.5, radius * 2.4}));
  AddChild(groundRoot, Shape("Lane", "Cube", lane, {0, -0.05, length / 2 - 10}, {width, 0.1, length}));
  // The circle's centre is fixed at z 20, while the arena's follows laneLength; they coincide at a
  // laneLength of 60.
  ojson pillars = Node("Pillars", {0, 0, 20});
  pillars["components"] = ojson::array({{{"type", "CircleShape"},
                                         {"prefab", Asset(std::string(kStageFolder) + "Pillar")},
                                         {"MaxNum", static_cast<int>(Number(boss, "pillars", where))},
                                         {"radius", radius}}});
  AddChild(groundRoot, pillars);
  AddChild(root, groundRoot);
  AddChild(root, Backdrop(Material(files, "Boss_Backdrop", Color(boss, "backdropColor", where)), -0.9));
  AddChild(root, Area("FireArea", "FireAreaCtrl", Number(boss, "fireAreaZ", where), width));
  AddChild(root, Area("DieArea", "DieAreaCtrl", Number(boss, "dieAreaZ", where), width));

  // Body, trigger box and controller sit on this parent, so the five models share them and their
  // own scales do not change the box, which reaches from height 0 to 4. The health bar is shared
  // and unscaled in the same way.
  ojson b = Node("Boss", {0, 0, Number(boss, "startZ", where)});
  b["layer"] = "Boss";
  b["components"] = ojson::array({{{"type", "Rigidbody"},
                                   {"mass", 100},
                                   {"useGravity", false},
                                   {"drag", 0},
                                   {"angularDrag", 0},
                                   {"constraints", 116}},
                                  {{"type", "BoxCollider"},
                                   {"isTrigger", true},
                                   {"center", Vec({0, 2, 0})},
                                   {"size", Vec({3, 4, 2})}},
                                  {{"type", "BossCtrl"}}});
  // This check is what allows the indexing here and in GenerateStages' controller loop.
  const json& bosses = Need(boss, "bosses", where);
  if (!bosses.is_array() || bosses.size() != kBossCount) Fail(where, "\"bosses\" must list the five bosses");
  for (int n = 1; n <= kBossCount; ++n) AddChild(b, BossModel(n, bosses[static_cast<size_t>(n - 1)], files));
  AddChild(b, HpBar());
  AddChild(b, Node("BulletTrackingArea", {0, 2, 0}));
  AddChild(root, b);
  return root;
}

// ---- Animator controllers -------------------------------------------------------------------------------------

ojson SkinController(const json& skins) {
  // Makes one state per skin, named after it, with a single colour key at time 0, so the colour
  // holds for as long as the state does. The first skin is the default, hence the refusal of an
  // empty list.
  if (!skins.is_array() || skins.empty()) Fail("skins", "must list the skins");
  ojson c;
  ojson states = ojson::array();
  for (size_t i = 0; i < skins.size(); ++i) {
    const json& s = skins[i];
    if (!s.is_array() || s.size() != 2 || !s[0].is_string() || !s[1].is_string() || !IsColor(s[1].get<std::string>()))
      Fail("skins", "entry " + std::to_string(i) + " must be [name, \"#RRGGBB\"]");
    states.push_back({{"name", s[0]},
                      {"length", 1},
                      {"loop", true},
                      {"tracks", ojson::array({{{"path", "Skin"}, {"material", "_Color"}, {"keys", ojson::array({ojson::array({0, s[1]})})}}})}});
  }
  c["defaultState"] = skins[0][0];
  c["states"] = states;
  return c;
}

// One animated channel of the boss rig: a transform value at a path, with its rest value.
struct Channel {
  // Path from the animated BOSS_n node; "" is that node itself, and arms are "Body/ArmL" because
  // they hang on the body.
  const char* path;
  const char* field;
  Vec3 rest;
};

using Keys = std::vector<std::pair<double, Vec3>>;

// Each state writes a track for each channel, moved or not. A channel for which keysOf gives no
// keys gets its rest value, so a limb left in mid swing by the former state is put back.
ojson BossState(const std::string& name, double length, bool loop, const std::vector<Channel>& rig,
                const std::function<Keys(const Channel&)>& keysOf, ojson transitions) {
  ojson tracks = ojson::array();
  for (const Channel& ch : rig) {
    Keys keys = keysOf(ch);
    if (keys.empty()) keys = {{0, ch.rest}};  // held at rest, written once on entering
    ojson k = ojson::array();
    for (auto& [t, v] : keys) k.push_back(ojson::array({Num(t, 3), Vec(v)}));
    tracks.push_back({{"path", ch.path}, {"component", "Transform"}, {"field", ch.field}, {"keys", k}});
  }
  ojson s = {{"name", name}, {"length", Num(length, 3)}, {"loop", loop}, {"tracks", tracks}};
  // A state without transitions gets no such key at all.
  if (!transitions.empty()) s["transitions"] = transitions;
  return s;
}

// With op the parameter is compared with value; without it only the name is written, as for the
// triggers, and value is ignored. The single condition comes wrapped in an array.
ojson When(const char* param, const char* op = nullptr, double value = 0) {
  ojson w = {{"param", param}};
  if (op) {
    w["op"] = op;
    w["value"] = Num(value, 3);
  }
  return ojson::array({w});
}

ojson BossController(const json& b, int n) {
  // The one setting that differs between the controllers; all other timings are the same for each
  // boss.
  double walk = Number(b, "walkSeconds", "boss " + std::to_string(n));
  const double hip = Rig{}.hip;
  // Paths and rest values must match the nodes BossModel builds: the root's half turn, the body at
  // hip height, limbs unturned.
  const std::vector<Channel> rig = {
      {"", "rotation", {0, 180, 0}},        {"Body", "position", {0, hip, 0}}, {"Body", "rotation", {0, 0, 0}},
      {"LegL", "rotation", {0, 0, 0}},      {"LegR", "rotation", {0, 0, 0}},  {"Body/ArmL", "rotation", {0, 0, 0}},
      {"Body/ArmR", "rotation", {0, 0, 0}},
  };
  auto is = [](const Channel& c, const char* path, const char* field) {
    return std::string(c.path) == path && std::string(c.field) == field;
  };
  // One swing forth and back in quarters: with walk 1.2 and amplitude 30 the keys are 0 at 0, 30
  // at 0.3, 0 at 0.6, -30 at 0.9 and 0 at 1.2. First and last agree, so the loop has no jerk.
  auto swing = [walk](double amplitude) {
    return Keys{{0, {0, 0, 0}}, {walk / 4, {amplitude, 0, 0}}, {walk / 2, {0, 0, 0}}, {3 * walk / 4, {-amplitude, 0, 0}},
                {walk, {0, 0, 0}}};
  };
  ojson c;
  c["parameters"] = ojson::array({{{"name", "velocity"}, {"type", "float"}},
                                  {{"name", "stop"}, {"type", "trigger"}},
                                  {{"name", "die"}, {"type", "trigger"}},
                                  {{"name", "attack"}, {"type", "trigger"}}});
  c["defaultState"] = "Idle";
  ojson states = ojson::array();
  states.push_back(BossState("Idle", 1.2, true, rig,
                             [&](const Channel& ch) {
                               // Position keys replace the rest value instead of adding to it, so
                               // hip is part of each: the body goes from 1.2 to 1.27 and back.
                               if (is(ch, "Body", "position")) return Keys{{0, {0, hip, 0}}, {0.6, {0, hip + 0.07, 0}}, {1.2, {0, hip, 0}}};
                               return Keys{};
                             },
                             ojson::array({{{"to", "Walk"}, {"when", When("velocity", "less", -0.1)}},
                                           {{"to", "Hit"}, {"when", When("stop")}}})));
  states.push_back(BossState("Walk", walk, true, rig,
                             [&](const Channel& ch) {
                               // Each leg swings with the opposite arm, and the two pairs run in
                               // opposite phase. The transitions of Idle and Walk split velocity
                               // at -0.1, so a value to either side suits one of the two.
                               if (is(ch, "LegL", "rotation") || is(ch, "Body/ArmR", "rotation")) return swing(30);
                               if (is(ch, "LegR", "rotation") || is(ch, "Body/ArmL", "rotation")) return swing(-30);
                               return Keys{};
                             },
                             ojson::array({{{"to", "Idle"}, {"when", When("velocity", "greater", -0.1)}},
                                           {{"to", "Hit"}, {"when", When("stop")}}})));
  // Leaves by exit time, not by a parameter. It goes on to Walk, which passes to Idle by itself if
  // velocity is above -0.1.
  states.push_back(BossState("Hit", 0.5, false, rig,
                             [&](const Channel& ch) {
                               if (is(ch, "Body", "rotation")) return Keys{{0, {0, 0, 0}}, {0.15, {-20, 0, 0}}, {0.5, {0, 0, 0}}};
                               return Keys{};
                             },
                             ojson::array({{{"to", "Walk"}, {"exitTime", 1}}})));
  // Loops with no transitions of its own, so the way out is Die through anyState. The left arm
  // starts raised while the right starts lowered, so the blows alternate.
  states.push_back(BossState("Attack", 0.8, true, rig,
                             [&](const Channel& ch) {
                               if (is(ch, "Body/ArmR", "rotation")) return Keys{{0, {0, 0, 0}}, {0.3, {-150, 0, 0}}, {0.8, {0, 0, 0}}};
                               if (is(ch, "Body/ArmL", "rotation")) return Keys{{0, {-150, 0, 0}}, {0.4, {0, 0, 0}}, {0.8, {-150, 0, 0}}};
                               if (is(ch, "Body", "rotation")) return Keys{{0, {0, 0, 0}}, {0.3, {15, 0, 0}}, {0.8, {0, 0, 0}}};
                               return Keys{};
                             },
                             ojson::array()));
  // Tips the whole model over at its feet, since the root's origin is at height 0. The keys must
  // repeat the 180, or the boss would turn round while falling. Without loop or transitions the
  // fallen pose is the last.
  states.push_back(BossState("Die", 0.8, false, rig,
                             [&](const Channel& ch) {
                               if (is(ch, "", "rotation")) return Keys{{0, {0, 180, 0}}, {0.8, {-90, 180, 0}}};
                               return Keys{};
                             },
                             ojson::array()));
  c["states"] = states;
  // Die and Attack can start from whichever state is playing, while Hit is entered from Idle and
  // Walk alone.
  c["anyState"] = ojson::array({{{"to", "Die"}, {"when", When("die")}}, {{"to", "Attack"}, {"when", When("attack")}}});
  return c;
}

}  // namespace

Files GenerateStages(const Source& levels, const std::string& stagesText) {
  // Parses without exceptions and allows comments in the text; malformed text comes back discarded
  // and is turned into a SourceError like all other source errors.
  json j = json::parse(stagesText, nullptr, false, true);
  if (j.is_discarded() || !j.is_object()) throw SourceError("stages source: not a JSON object");
  Files files;
  // Added here because the player of either stage wears it. It starts white and the skin states
  // then set its colour.
  Material(files, "Hole_Skin", "#FFFFFF", "Maw/Unlit");
  Add(files, std::string("Resources/") + kAnimationFolder + "HoleSkin.anim.json", SkinController(Need(j, "skins", "top")));
  Add(files, std::string("Resources/") + kStageFolder + "OverRoot.prefab.json", OverRoot(levels, Need(j, "over", "top"), files));
  const json& boss = Need(j, "boss", "top");
  Add(files, std::string("Resources/") + kStageFolder + "BossRoot.prefab.json", BossRoot(boss, files));
  // Must follow BossRoot, which has made sure that the list exists and has five entries: boss is
  // const, so indexing it here checks nothing.
  for (int n = 1; n <= kBossCount; ++n)
    Add(files, std::string("Resources/") + kAnimationFolder + "Boss_" + std::to_string(n) + ".anim.json",
        BossController(boss["bosses"][static_cast<size_t>(n - 1)], n));
  return files;
}

// Has to cover each path added above. rfind from position 0 tests only the start of the text.
// Hole_Skin is compared whole, so that other Hole_ materials, such as the Hole_Shade used by
// StagePlayer, are not claimed.
bool IsStagePath(const std::string& rel) {
  auto starts = [&](const char* prefix) { return rel.rfind(prefix, 0) == 0; };
  return starts("Resources/Prefabs/Stages/") || starts("Resources/Animations/") || starts("Resources/Materials/Over_") ||
         starts("Resources/Materials/Boss_") || starts("Resources/Materials/Stage_") || rel == "Resources/Materials/Hole_Skin.mat.json";
}

}  // namespace tools::levelgen
