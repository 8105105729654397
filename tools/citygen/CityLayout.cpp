/*
 * Lays out one city level as a template: a square grid of blocks centred on the origin, with
 * streets between and around them. Build first makes the candidate spots, then places houses,
 * start props and the other props, and then writes out the ground, blocks, placed objects and
 * paths. The random choices come from one generator seeded by the level, so the order of the steps
 * is part of the result. A source that asks for more than fits ends in a SourceError instead of a
 * thinner city.
 */
#include "CityLayout.h"

#include <algorithm>
#include <cmath>

#include "JsonText.h"
#include "LevelGen.h"
#include "Placement.h"

namespace tools::citygen {

using levelgen::Num;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kEdgeBand = 3.0;   // strip along a block's edge where street props stand
constexpr double kEdgeInset = 1.5;  // props from the block edge
constexpr double kSlotStep = 3.0;
constexpr double kGap = 0.3;          // between neighbouring props
constexpr double kPavement = 1.2;     // pedestrian loops outside the block edge
// The car loop runs this far from the middle of the street, on the side of the block it circles.
constexpr double kLaneFromMiddle = 2.5;

struct Slot {
  double x = 0, z = 0, yaw = 0;
  bool park = false;
};

// An object with its spot settled. `row` is its kind's index in the source's victims, `yaw` is in
// degrees, and `radius` is the circle that Free keeps clear.
struct Placed {
  int row = 0;
  std::string path;
  double x = 0, z = 0, yaw = 0, radius = 0;
};

// Works on one level and is built once, since the placing steps append to its lists. It keeps
// references to the source and the level, which must outlive it.
class Layout {
 public:
  Layout(const CitySource& s, const Level& l, int index)
      : s_(s), l_(l), index_(index), rng_(l.seed), pitch_(l.block + l.road), cell_((l.block - 2 * kEdgeBand) / 2) {}

  ojson Build();

 private:
  // Three blocks at a pitch of 40 have their centres at -40, 0 and 40; four have them at -60, -20,
  // 20 and 60.
  double BlockCentre(int i) const { return (i - (l_.blocks - 1) / 2.0) * pitch_; }
  // Reaches the far side of the street round the outermost blocks: 3 blocks of 30 with roads of 10
  // give 60 + 5 = 65.
  double HalfExtent() const { return l_.blocks * pitch_ / 2 + l_.road / 2; }
  std::string Where() const { return "city source: level " + std::to_string(index_); }

  void MakeSlots();
  void PlaceHouses();
  void PlaceProps();
  bool Free(double x, double z, double r) const;
  ojson Point(const std::string& name, double x, double z) const;
  ojson StartPoints() const;
  void PlaceStartProps();
  ojson AIAreas() const;
  ojson Ground() const;
  ojson Blocks() const;
  ojson Victims(const char* name, std::vector<Placed> list) const;
  ojson Paths();
  ojson Loop(const std::string& name, int block, double out, const PathPlan& plan, const std::string& walker);

  const CitySource& s_;
  const Level& l_;
  int index_;
  // One stream for the whole level. An extra draw anywhere shifts the choices after it and changes
  // the generated file.
  levelgen::Rng rng_;
  // A cell is a quarter of the block inside its edge strip: a block of 30 gives (30 - 6) / 2 = 12.
  double pitch_, cell_;
  std::vector<Slot> edgeSlots_, parkSlots_;
  std::vector<std::pair<int, int>> houseCells_;  // block, cell (0-3) taken by houses
  std::vector<Placed> props_, houses_;
};

template <class T>
void Shuffle(std::vector<T>& v, levelgen::Rng& rng) {
  // Swaps each place, from the last down, with a random one at or before it. Uniform must stay
  // below 1 for the index to stay in range. The order std::shuffle gives may differ between
  // standard libraries.
  for (size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[static_cast<size_t>(rng.Uniform() * static_cast<double>(i))]);
}

// The angle from +z toward +x, in 0 to 360: (0, 1) gives 0, (1, 0) gives 90, and (-1, 0) gives
// -90, returned as 270.
double Yaw(double nx, double nz) {
  double d = std::atan2(nx, nz) * 180.0 / kPi;
  return d < 0 ? d + 360 : d;
}

// Houses get their cells first, because a cell they take offers no park slots. The cells are
// shuffled and the first ones kept, so no two houses share one.
void Layout::MakeSlots() {
  int n = l_.blocks;
  std::vector<std::pair<int, int>> cells;
  for (int b = 0; b < n * n; ++b)
    for (int c = 0; c < 4; ++c) cells.emplace_back(b, c);
  Shuffle(cells, rng_);
  int houses = 0;
  for (auto& [name, count] : l_.houses) houses += count;
  // Must come before the copy below, which would otherwise read past the end of the cells.
  if (houses > static_cast<int>(cells.size())) throw levelgen::SourceError(Where() + ": more houses than block cells");
  houseCells_.assign(cells.begin(), cells.begin() + houses);
  double half = l_.block / 2;
  for (int b = 0; b < n * n; ++b) {
    double cx = BlockCentre(b % n), cz = BlockCentre(b / n);
    const double normals[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    for (auto& nrm : normals) {
      // Walks along one side, stopping 2 short of the corners. A block of 30 gives -13, -10 and so
      // on up to 11, nine slots a side. The small tolerance keeps a last slot that rounding pushes
      // just over the limit.
      for (double t = -(half - 2); t <= half - 2 + 1e-9; t += kSlotStep) {
        // The normal moves the slot out to the side, and the normal turned by a right angle moves
        // it along. For the normal (0, 1) the slot is at cx + t, cz + half - 1.5, facing outward.
        double x = cx + nrm[0] * (half - kEdgeInset) + nrm[1] * t;
        double z = cz + nrm[1] * (half - kEdgeInset) - nrm[0] * t;
        edgeSlots_.push_back({x, z, Yaw(nrm[0], nrm[1]), false});
      }
    }
    for (int c = 0; c < 4; ++c) {
      if (std::find(houseCells_.begin(), houseCells_.end(), std::make_pair(b, c)) != houseCells_.end()) continue;
      // The low bit of the cell picks the side in x and the high bit the side in z, so cell 2 lies
      // at -x, +z. PlaceHouses and Blocks decode it the same way.
      double ox = cx + (c % 2 ? 1 : -1) * cell_ / 2, oz = cz + (c / 2 ? 1 : -1) * cell_ / 2;
      // Nine slots, three by three, a third of a cell apart: a cell of 12 has them at -4, 0 and 4
      // from its middle.
      for (int k = 0; k < 9; ++k)
        parkSlots_.push_back({ox + (k % 3 - 1) * cell_ / 3, oz + (k / 3 - 1) * cell_ / 3, 90.0 * (k % 4), true});
    }
  }
  // PlaceProps takes slots from the front, so without the shuffle the props would crowd into the
  // first blocks.
  Shuffle(edgeSlots_, rng_);
  Shuffle(parkSlots_, rng_);
}

// `next` runs on across the kinds, so each house takes the next cell of the list that MakeSlots
// sized from the same counts.
void Layout::PlaceHouses() {
  size_t next = 0;
  int n = l_.blocks;
  for (auto& [name, count] : l_.houses) {
    int row = s_.VictimIndex(name);
    const VictimKind& kind = s_.victims[static_cast<size_t>(row)];
    double r = FootprintRadius(kind);
    // The size limit for houses, which are not tested with Free. A cell of 12 allows a radius up
    // to 8.7.
    if (r * 2 > cell_ * 1.45) throw levelgen::SourceError(Where() + ": " + name + " is too big for a block cell");
    for (int i = 0; i < count; ++i, ++next) {
      auto [b, c] = houseCells_[next];
      double sx = c % 2 ? 1 : -1, sz = c / 2 ? 1 : -1;
      double x = BlockCentre(b % n) + sx * cell_ / 2, z = BlockCentre(b / n) + sz * cell_ / 2;
      // Faces one of the two block edges next to its cell.
      double yaw = rng_.Uniform() < 0.5 ? Yaw(sx, 0) : Yaw(0, sz);
      // Takes the variants in turn: five houses of a kind with three get 0, 1, 2, 0, 1. The kind
      // must have at least one variant, as their number is the divisor.
      const Variant& v = kind.variants[static_cast<size_t>(i) % kind.variants.size()];
      houses_.push_back({row, VictimTemplatePath(kind, v.name), x, z, yaw, r});
    }
  }
}

// Compares circles on the ground with the props placed so far. Houses are not in that list; props
// stand in the edge strip, in cells without a house, or at street corners.
bool Layout::Free(double x, double z, double r) const {
  for (const Placed& p : props_)
    if (std::hypot(p.x - x, p.z - z) < p.radius + r + kGap) return false;
  return true;
}

void Layout::PlaceProps() {
  // A copy, because the level is const. The sort is stable, so kinds of equal radius keep the
  // source's order and the layout stays repeatable.
  std::vector<std::pair<std::string, int>> kinds = l_.props;
  // The biggest first, while there is most room.
  std::stable_sort(kinds.begin(), kinds.end(), [this](const auto& a, const auto& b) {
    return FootprintRadius(s_.victims[static_cast<size_t>(s_.VictimIndex(a.first))]) >
           FootprintRadius(s_.victims[static_cast<size_t>(s_.VictimIndex(b.first))]);
  });
  for (auto& [name, count] : kinds) {
    int row = s_.VictimIndex(name);
    const VictimKind& kind = s_.victims[static_cast<size_t>(row)];
    double r = FootprintRadius(kind);
    bool inParks = name == "Tree" || name == "Bench" || name == "Kiosk";
    int left = count;
    // Park props try the park slots, then spill over to the block edges. Other props go over the
    // edge slots twice, and the second pass, with new random shifts, may fit where the first did
    // not.
    for (std::vector<Slot>* pool : {inParks ? &parkSlots_ : &edgeSlots_, &edgeSlots_}) {
      for (const Slot& slot : *pool) {
        if (left == 0) break;
        // Both draws are made before the test, so a refused slot also moves the random stream on.
        // Taken slots stay in the pool, and Free is what rejects them.
        double x = slot.x + rng_.Range(-0.3, 0.3), z = slot.z + rng_.Range(-0.3, 0.3);
        if (!Free(x, z, r)) continue;
        props_.push_back({row, VictimTemplatePath(kind, ""), x, z, slot.yaw, r});
        --left;
      }
    }
    if (left > 0)
      throw levelgen::SourceError(Where() + ": no room for " + std::to_string(left) + " more " + name);
  }
}

ojson Layout::Point(const std::string& name, double x, double z) const {
  return {{"name", name}, {"transform", {{"position", Vec({x, 0, z})}}}};
}

// Crossings of the street grid, in units of the block pitch.
const double kStartSpots[8][2] = {{-0.5, -0.5}, {0.5, -0.5}, {-0.5, 0.5}, {0.5, 0.5},
                                  {-1.5, 0.5},  {1.5, -0.5}, {0.5, 1.5},  {-0.5, -1.5}};

// With three blocks a side the centres lie at -1, 0 and 1 pitch, so the half values fall on the
// streets between and around them.
ojson Layout::StartPoints() const {
  ojson kids = ojson::array();
  for (int i = 0; i < 8; ++i)
    kids.push_back(Point("S" + std::to_string(i), kStartSpots[i][0] * pitch_, kStartSpots[i][1] * pitch_));
  return {{"name", "StartPoints"}, {"children", kids}};
}

// Around each start point (a crossing), on the pavement corners of the four blocks round it and within the reach
// of a new hole's search, the source's start props: off the car lanes.
void Layout::PlaceStartProps() {
  // Runs before PlaceProps, so the start props get the first claim on these corners and the later
  // props have to fit round them.
  for (const auto& spot : kStartSpots) {
    double cx = spot[0] * pitch_, cz = spot[1] * pitch_;
    for (auto& [name, count] : s_.startProps) {
      int row = s_.VictimIndex(name);
      const VictimKind& kind = s_.victims[static_cast<size_t>(row)];
      double r = FootprintRadius(kind);
      int placed = 0;
      // Random tries instead of fixed slots, with 40 per prop shared by the kind: three props have
      // 120 tries at each start point. The limit makes a crowded corner end in an error, not an
      // endless loop.
      for (int attempt = 0; placed < count && attempt < count * 40; ++attempt) {
        double sx = rng_.Uniform() < 0.5 ? -1 : 1, sz = rng_.Uniform() < 0.5 ? -1 : 1;
        // Measured from the middle of the crossing: a road of 10 gives 5.5 to 7.5, which is 0.5 to
        // 2.5 inside the block's edges.
        double ox = l_.road / 2 + rng_.Range(0.5, 2.5), oz = l_.road / 2 + rng_.Range(0.5, 2.5);
        double x = cx + sx * ox, z = cz + sz * oz;
        if (!Free(x, z, r)) continue;
        // Turned back toward the crossing: a prop on the +x, +z corner gets a yaw of 225.
        props_.push_back({row, VictimTemplatePath(kind, ""), x, z, Yaw(-sx, -sz), r});
        ++placed;
      }
      if (placed < count) throw levelgen::SourceError(Where() + ": no room for the start props around a start point");
    }
  }
}

// Splits the city into four squares that meet at the origin and stop 6 short of its outer edge.
// The rows of `quad` hold smallest x, largest x, smallest z, largest z.
ojson Layout::AIAreas() const {
  double e = HalfExtent() - 6;
  // c0: smallest x and largest z; c1: largest x; c2: smallest z.
  const double quad[4][4] = {{-e, 0, 0, e}, {0, e, 0, e}, {-e, 0, -e, 0}, {0, e, -e, 0}};
  ojson areas = ojson::array();
  for (int q = 0; q < 4; ++q) {
    double x0 = quad[q][0], x1 = quad[q][1], z0 = quad[q][2], z1 = quad[q][3];
    areas.push_back({{"name", "Area" + std::to_string(q)},
                     {"children", ojson::array({Point("C0", x0, z1), Point("C1", x1, z1), Point("C2", x0, z0),
                                                Point("C3", x1, z0)})}});
  }
  return {{"name", "AIPosMgr"}, {"components", ojson::array({{{"type", "City.AIPosMgr"}}})}, {"children", areas}};
}

// A cube scaled into a slab. `y` is its middle, so its upper face is at y + sy / 2.
ojson Flat(const std::string& name, double x, double y, double z, double sx, double sy, double sz, const std::string& color) {
  ojson t = {{"position", Vec({x, y, z})}, {"scale", Vec({sx, sy, sz})}};
  return {{"name", name},
          {"transform", t},
          {"components", ojson::array({{{"type", "MeshFilter"}, {"primitive", "Cube"}},
                                       {{"type", "MeshRenderer"}, {"materials", ojson::array({{{"asset", MaterialPath(color)}}})}}})}};
}

ojson Layout::Ground() const {
  double side = 2 * HalfExtent() + 60;
  ojson kids = ojson::array({Flat("Road", 0, -0.01, 0, side, 0.02, side, l_.roadColor)});
  // Past the road's margin, a ground out beyond every camera's far plane (no void at the city's edges): a frame
  // round the road, not a sheet under it, so nothing is drawn twice.
  const double far = 600, band = far - side / 2, mid = (far + side / 2) / 2;
  // With a road side of 190 the frame is 505 wide and centred 347.5 out. West and east run the
  // full 1200, while south and north are as long as the road, so the corners are not covered
  // twice.
  kids.push_back(Flat("BackdropW", -mid, -0.01, 0, band, 0.02, 2 * far, l_.parkColor));
  kids.push_back(Flat("BackdropE", mid, -0.01, 0, band, 0.02, 2 * far, l_.parkColor));
  kids.push_back(Flat("BackdropS", 0, -0.01, -mid, side, 0.02, band, l_.parkColor));
  kids.push_back(Flat("BackdropN", 0, -0.01, mid, side, 0.02, band, l_.parkColor));
  double h = HalfExtent();
  // One more line than blocks in each direction, since streets also run round the outside: three
  // blocks at a pitch of 40 give -60, -20, 20 and 60.
  for (int k = 0; k <= l_.blocks; ++k) {
    double at = (k - l_.blocks / 2.0) * pitch_;
    kids.push_back(Flat("LineX" + std::to_string(k), 0, 0.006, at, 2 * h, 0.012, 0.25, "Lane"));
    // Raised 0.001 above the other set, so the upper faces do not flicker where two lines cross.
    kids.push_back(Flat("LineZ" + std::to_string(k), at, 0.007, 0, 0.25, 0.012, 2 * h, "Lane"));
  }
  // The collider is 1 thick with its upper face at height 0, level with the road. It covers the
  // road square and not the backdrop.
  return {{"name", "Ground"},
          {"layer", "Ground"},
          {"components", ojson::array({{{"type", "BoxCollider"}, {"center", Vec({0, -0.5, 0})}, {"size", Vec({side, 1, side})}}})},
          {"children", kids}};
}

// Reads the cells taken in MakeSlots, so a cell gets either a house or a park. A park's upper face
// is at 0.06 against the block's 0.05, which keeps it visible.
ojson Layout::Blocks() const {
  ojson kids = ojson::array();
  int n = l_.blocks;
  for (int b = 0; b < n * n; ++b) {
    double cx = BlockCentre(b % n), cz = BlockCentre(b / n);
    kids.push_back(Flat("Block" + std::to_string(b), cx, 0.025, cz, l_.block, 0.05, l_.block, l_.blockColor));
    for (int c = 0; c < 4; ++c) {
      if (std::find(houseCells_.begin(), houseCells_.end(), std::make_pair(b, c)) != houseCells_.end()) continue;
      kids.push_back(Flat("Park" + std::to_string(b) + "_" + std::to_string(c), cx + (c % 2 ? 1 : -1) * cell_ / 2, 0.03,
                          cz + (c / 2 ? 1 : -1) * cell_ / 2, cell_ - 0.6, 0.06, cell_ - 0.6, l_.parkColor));
    }
  }
  return {{"name", "Blocks"}, {"children", kids}};
}

// Writes the smallest victims first. The list is taken by value, so sorting it leaves the layout's
// own list alone, and equal sizes keep the order they were placed in.
ojson Layout::Victims(const char* name, std::vector<Placed> list) const {
  std::stable_sort(list.begin(), list.end(), [this](const Placed& a, const Placed& b) {
    return s_.victims[static_cast<size_t>(a.row)].size < s_.victims[static_cast<size_t>(b.row)].size;
  });
  ojson kids = ojson::array();
  for (const Placed& p : list) {
    ojson t = {{"position", Vec({p.x, 0, p.z})}};
    // No rotation is written for a yaw of 0.
    if (p.yaw != 0) t["rotation"] = Vec({0, p.yaw, 0}, 1);
    kids.push_back({{"template", p.path}, {"transform", t}});
  }
  return {{"name", name}, {"children", kids}};
}

ojson Layout::Loop(const std::string& name, int block, double out, const PathPlan& plan, const std::string& walker) {
  int n = l_.blocks;
  double cx = BlockCentre(block % n), cz = BlockCentre(block / n), d = l_.block / 2 + out;
  const double corners[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
  ojson points = ojson::array();
  for (int k = 0; k < 4; ++k) points.push_back(Point("P" + std::to_string(k), cx + corners[k][0] * d, cz + corners[k][1] * d));
  // Collects the variants of the walkers this path may spawn. A walker kind without variants adds
  // nothing.
  ojson obj = ojson::array();
  for (const VictimKind& v : s_.victims)
    if (v.kind == "walker" && v.walker == walker)
      for (const Variant& var : v.variants) obj.push_back({{"asset", VictimTemplatePath(v, var.name)}});
  return {{"name", name},
          {"components", ojson::array({{{"type", "City.PathCtrl"}, {"charaNum", plan.charaNum}, {"cd", Num(plan.cd, 3)}, {"obj", obj}}})},
          {"children", ojson::array({{{"name", "CharaPath"}, {"children", points}}, {{"name", "Characters"}}})}};
}

ojson Layout::Paths() {
  int blocks = l_.blocks * l_.blocks;
  // Paths of one kind each take a different block from `order`, so a higher count would read past
  // its end.
  if (l_.pedestrian.count > blocks || l_.car.count > blocks)
    throw levelgen::SourceError(Where() + ": more paths of a kind than blocks");
  std::vector<int> order(static_cast<size_t>(blocks));
  for (int i = 0; i < blocks; ++i) order[static_cast<size_t>(i)] = i;
  ojson kids = ojson::array();
  Shuffle(order, rng_);
  for (int i = 0; i < l_.pedestrian.count; ++i)
    kids.push_back(Loop("Walk" + std::to_string(i), order[static_cast<size_t>(i)], kPavement, l_.pedestrian, "CharacterCtrl"));
  // Shuffled again so the cars' blocks do not follow from the pedestrians'. One block may carry a
  // loop of both kinds.
  Shuffle(order, rng_);
  for (int i = 0; i < l_.car.count; ++i)
    kids.push_back(Loop("Drive" + std::to_string(i), order[static_cast<size_t>(i)], l_.road / 2 - kLaneFromMiddle, l_.car,
                        "CarCtrl"));
  return {{"name", "Paths"}, {"children", kids}};
}

// The first four steps must keep this order, as each relies on what the earlier ones stored or
// reserved. Paths also draws random numbers; the other writers do not, so moving them changes just
// the order of the children.
ojson Layout::Build() {
  MakeSlots();
  PlaceHouses();
  PlaceStartProps();
  PlaceProps();
  ojson kids = ojson::array();
  kids.push_back({{"name", "PathMgr"}, {"components", ojson::array({{{"type", "City.PathMgr"}}})}});
  kids.push_back(Point("PreviewPoint", 0, -pitch_ / 2));
  kids.push_back(StartPoints());
  kids.push_back(AIAreas());
  kids.push_back(Ground());
  kids.push_back(Blocks());
  kids.push_back(Victims("Props", props_));
  kids.push_back(Victims("Houses", houses_));
  kids.push_back(Paths());
  ojson t;
  t["//"] = "Generated by maw-citygen from tools/citygen/city.json; edit the source, not this file.";
  t["name"] = "CityLevel" + std::to_string(index_);
  t["children"] = kids;
  return t;
}

}  // namespace

ojson LevelTemplate(const CitySource& source, const Level& level, int index) { return Layout(source, level, index).Build(); }

}  // namespace tools::citygen
