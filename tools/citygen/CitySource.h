#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Source.h"

namespace tools::citygen {

using levelgen::Part;
using levelgen::Vec3;

// A look of a victim kind: its name and the palette colour of each of the kind's colour slots.
struct Variant {
  std::string name;
  std::map<std::string, std::string> colors;  // slot -> palette name
};

// A row of the victim table and how its templates look.
struct VictimKind {
  std::string name;
  int size = 1;
  int experience = 1;
  std::string kind;    // prop, house, walker
  std::string walker;  // walkers: CharacterCtrl or CarCtrl
  double speed = 1;    // walkers
  double mass = 1;
  std::vector<Part> parts;        // a part's colour is a palette name or a variant slot
  std::vector<Variant> variants;  // houses and walkers; props have none
};

struct Skin {
  std::string name;
  bool isUnLock = false;
  int coinPrice = 0;
  int diamonPrice = 0;
  std::string style;  // ring, spikes, orbs, petals
  int count = 8;
  std::vector<std::string> colors;
  double rotary = 0;  // degrees per second, sign = direction; 0: not rotary
};

struct PathPlan {
  int count = 0;
  int charaNum = 2;
  double cd = 10;
};

struct Level {
  std::string lable;                              // Simplified Chinese, the table's own column
  std::string lableTraditional, lableEnglish;    // the same name in the other two languages
  bool isUnLock = false;
  int coinPrice = 0;
  int diamonPrice = 0;
  uint64_t seed = 1;
  int blocks = 5;
  double block = 30;
  double road = 12;
  std::string roadColor, blockColor, parkColor;
  std::vector<std::pair<std::string, int>> props;   // victim name -> count, in source order
  std::vector<std::pair<std::string, int>> houses;  // victim name -> count
  PathPlan pedestrian, car;
};

struct CitySource {
  std::vector<std::pair<std::string, std::string>> palette;  // name -> "#RRGGBB", in source order
  std::vector<int> sizeLevels;
  std::vector<VictimKind> victims;
  // Small props placed around every start point of every level (victim name -> count), so the holes that start
  // and come back there find something to swallow at once.
  std::vector<std::pair<std::string, int>> startProps;
  std::vector<Skin> skins;
  std::vector<Level> levels;

  // The victim row of the name, or -1.
  int VictimIndex(const std::string& name) const;
  const std::string* Color(const std::string& name) const;
};

// Parses and checks the source; throws levelgen::SourceError naming what is wrong and where.
CitySource ParseCitySource(const std::string& text);

}  // namespace tools::citygen
