/*
 * Turns a level's obstacle counts into positions and rotations on the floor. PlaceLevel takes the
 * kinds by size, splits each count into groups, has Arrange lay out a group around its own centre,
 * then draws centres until one is clear. A single Rng seeded from the level runs through all of
 * it, so the order of the draws is part of the result: one draw more or less moves what comes
 * after it.
 */
#include "Placement.h"

#include <algorithm>
#include <cmath>

#include "LevelGen.h"

namespace tools::levelgen {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kItemTries = 300;
constexpr int kGroupTries = 4000;

double Degrees(double rad) { return rad * 180.0 / kPi; }

double Wrap360(double deg) {
  double d = std::fmod(deg, 360.0);
  return d < 0 ? d + 360.0 : d;
}

Group Ring(int kind, int count, double spacing, double itemRadius) {
  Group g{kind, {}, 0};
  // Neighbours on a circle of radius r are 2r sin(pi/count) apart, which solved for r gives the
  // spacing. The 0.75 floor widens rings of 2 to 4 items; a single item sits in the centre.
  double r = count < 2 ? 0 : std::max(spacing / (2 * std::sin(kPi / count)), spacing * 0.75);
  for (int i = 0; i < count; ++i) {
    double a = 2 * kPi * i / count;
    // Items face along the ring.
    g.items.push_back({kind, r * std::sin(a), r * std::cos(a), Wrap360(Degrees(a) + 90)});
  }
  g.radius = r + itemRadius;
  return g;
}

Group Grid(int kind, int count, double spacing, double itemRadius, Rng& rng) {
  Group g{kind, {}, 0};
  // Seven items give 3 columns and 3 rows, the last row holding one item in its first column.
  int cols = static_cast<int>(std::ceil(std::sqrt(count)));
  int rows = (count + cols - 1) / cols;
  double turn = 15.0 * static_cast<int>(rng.Uniform() * 12);  // the whole grid turned by a multiple of 15
  double c = std::cos(turn * kPi / 180), s = std::sin(turn * kPi / 180);
  for (int i = 0; i < count; ++i) {
    double u = (i % cols - (cols - 1) / 2.0) * spacing;
    double v = (i / cols - (rows - 1) / 2.0) * spacing;
    // Same turn as the items' own rotation about Y (x' = x cos + z sin, z' = -x sin + z cos).
    g.items.push_back({kind, u * c + v * s, -u * s + v * c, turn});
  }
  g.radius = std::hypot((cols - 1) * spacing / 2, (rows - 1) * spacing / 2) + itemRadius;
  return g;
}

// Random spots in a disc at least spacing apart; the disc grows until everything fits.
Group Cluster(int kind, int count, double spacing, double itemRadius, Rng& rng) {
  // Only a first guess: 4 items start with a disc of 1.2 spacings, and a failed attempt widens it
  // by 15%.
  double disc = spacing * std::sqrt(count) * 0.6;
  for (;;) {
    Group g{kind, {}, 0};
    for (int i = 0; i < count; ++i) {
      bool placed = false;
      for (int t = 0; t < kItemTries && !placed; ++t) {
        // The square root spreads the spots evenly over the area; a plain draw would crowd the
        // centre.
        double a = rng.Range(0, 2 * kPi), d = disc * std::sqrt(rng.Uniform());
        double x = d * std::sin(a), z = d * std::cos(a);
        bool clear = true;
        for (const Placed& o : g.items) clear = clear && std::hypot(o.x - x, o.z - z) >= spacing;
        if (clear) {
          g.items.push_back({kind, x, z, rng.Range(0, 360)});
          placed = true;
        }
      }
      // One item without a spot ends the attempt, and the next begins empty in a wider disc.
      if (!placed) break;
    }
    if (static_cast<int>(g.items.size()) == count) {
      g.radius = disc + itemRadius;
      return g;
    }
    disc *= 1.15;
  }
}

// Groups of at most the kind's group size, as even as possible.
std::vector<int> Split(int count, int most) {
  // Ten items with at most 4 make 3 groups of 4, 3 and 3. most must be at least 1, which ParseKind
  // ensures.
  int n = (count + most - 1) / most;
  std::vector<int> sizes;
  for (int i = 0; i < n; ++i) sizes.push_back(count / n + (i < count % n ? 1 : 0));
  return sizes;
}

}  // namespace

uint64_t Rng::Next() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53, so 1 is not
// reached.
double Rng::Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

Group Arrange(const std::string& pattern, int kind, int count, double itemRadius, double gap, Rng& rng) {
  double spacing = 2 * itemRadius + gap;
  if (pattern == "ring") return Ring(kind, count, spacing, itemRadius);
  if (pattern == "grid") return Grid(kind, count, spacing, itemRadius, rng);
  return Cluster(kind, count, spacing, itemRadius, rng);
}

std::vector<Placed> PlaceLevel(const Source& source, const LevelPlan& level, int levelIndex,
                               const std::vector<double>& itemRadius) {
  Rng rng(level.seed);
  // Larger kinds first: they need the most room.
  std::vector<std::pair<int, int>> counts = level.counts;
  // Stable, so kinds of equal size keep their order and a level comes out the same on each run.
  std::stable_sort(counts.begin(), counts.end(), [&](auto& a, auto& b) {
    return source.kinds[static_cast<size_t>(a.first)].size > source.kinds[static_cast<size_t>(b.first)].size;
  });
  struct Spot {
    double x, z, radius;
  };
  std::vector<Spot> taken;
  std::vector<Placed> out;
  size_t patternIndex = 0;
  for (auto [kind, count] : counts) {
    const Kind& k = source.kinds[static_cast<size_t>(kind)];
    for (int n : Split(count, k.group)) {
      const std::string& pattern = level.patterns[patternIndex++ % level.patterns.size()];
      Group g = Arrange(pattern, kind, n, itemRadius[static_cast<size_t>(kind)], source.gap, rng);
      // Keeps the group's whole circle 1 unit inside the edge: floor 60 and radius 5 allow centres
      // from -24 to 24. With no such range the loop is skipped and the error below is thrown.
      double half = level.floor / 2 - 1 - g.radius;
      double keepOut = source.clearRadius + g.radius + 2.0 * k.size;
      bool placed = false;
      for (int t = 0; t < kGroupTries && !placed && half > 0; ++t) {
        double x = rng.Range(-half, half), z = rng.Range(-half, half);
        if (std::hypot(x, z) < keepOut) continue;
        bool clear = true;
        for (const Spot& s : taken) clear = clear && std::hypot(s.x - x, s.z - z) >= s.radius + g.radius + source.groupGap;
        if (!clear) continue;
        taken.push_back({x, z, g.radius});
        for (Placed p : g.items) {
          p.x += x;
          p.z += z;
          out.push_back(p);
        }
        placed = true;
      }
      if (!placed)
        throw SourceError("levels source: level " + std::to_string(levelIndex) + ": no room for a " + pattern +
                          " of " + std::to_string(n) + " " + k.tag + "; make the floor larger");
    }
  }
  return out;
}

}  // namespace tools::levelgen
