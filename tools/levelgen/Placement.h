#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Source.h"

namespace tools::levelgen {

// splitmix64: the same numbers on every machine (the standard distributions are not).
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}
  uint64_t Next();
  double Uniform();                      // [0, 1)
  double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }

 private:
  uint64_t state_;
};

struct Placed {
  int kind = 0;
  double x = 0, z = 0;
  double rotationY = 0;  // degrees, 0-360
};

// Items of one arrangement around its own centre, and the radius of the circle that holds them all.
struct Group {
  int kind = 0;
  std::vector<Placed> items;  // offsets from the group centre; rotations already final
  double radius = 0;
};

// One group of count items of a kind whose items each fit in a circle of itemRadius.
Group Arrange(const std::string& pattern, int kind, int count, double itemRadius, double gap, Rng& rng);

// Every obstacle of a level, groups placed on the floor without overlapping one another or the clear zone
// (bigger kinds keep farther from the start). Throws SourceError when a group finds no room.
std::vector<Placed> PlaceLevel(const Source& source, const LevelPlan& level, int levelIndex,
                               const std::vector<double>& itemRadius);

}  // namespace tools::levelgen
