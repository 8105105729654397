#pragma once
#include <map>
#include <string>
#include <vector>

namespace balance {

// What the bots print (maw --autoplay classic|city), read back into figures. The lines are the bots' own, and
// stay byte for byte the same for a seed, so a figure here is always one a tester can find in a session's output.

struct ClassicRun {
  int number = 0;
  int level = 0;          // 1-based, as printed
  std::string kind;       // the level's stage kind on the menu: "over", "boss" or "no stage"
  std::string layout;
  std::string stage;      // the stage the run went on to ("over", "boss"; empty when none began)
  std::string endReason;  // "everything swallowed" or "time up"; empty when the field never ended
  double start = -1, fieldEnd = -1, result = -1;  // game seconds
  int swallowed = 0, total = 0;
  double score = 0, banked = 0;
  int target = 0, multiplier = 0;
  bool pass = false;
  bool finished = false;  // its result line came
  int coins = 0;          // paid after it
  int diamonds = 0;       // gained between its menu and the next
};

struct Upgrade {
  std::string name;
  int from = 0, to = 0, cost = 0;
  int level = 0;  // the level on the menu when it was bought
};

struct ClassicSession {
  bool menu = false;  // the menu opened
  std::vector<ClassicRun> runs;
  std::vector<Upgrade> upgrades;
  bool summary = false;
  int runCount = 0, passes = 0, nextLevel = 0, coins = 0, diamonds = 0;
  double end = 0;  // game seconds of the last line
};

struct CityHole {
  int rank = 0;
  std::string name;
  bool player = false;
  int level = 0, points = 0;
};

struct CitySession {
  bool started = false, over = false;
  double matchStart = -1;
  int place = 0, holes = 0, kills = 0, revives = 0, deaths = 0, coins = 0;
  std::vector<CityHole> ranking;  // in rank order
  std::map<int, double> levelAt;  // size level -> seconds after the match started
};

ClassicSession ParseClassic(const std::string& text);
CitySession ParseCity(const std::string& text);

}  // namespace balance
