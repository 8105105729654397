/*
 * Turns the bots' text output back into session figures by matching each line against fixed
 * patterns. ParseClassic and ParseCity both walk the text through EachLine, which hands on the
 * time and body of lines tagged for one bot and skips the rest. Classic lines build on each other,
 * so ClassicReader remembers the menu and run they belong to. A line whose wording no longer
 * matches is passed over without an error, and its figures keep their earlier values.
 */
#include "BotLines.h"

#include <regex>
#include <sstream>

namespace balance {

namespace {

// "[classic  32.28s] text" -> time and text.
bool Split(const std::string& line, const char* bot, double& time, std::string& text) {
  static const std::regex head(R"(^\[(classic|city) +(\d+\.\d+)s\] (.*)$)");
  std::smatch m;
  if (!std::regex_match(line, m, head) || m[1] != bot) return false;
  time = std::stod(m[2]);
  text = m[3];
  return true;
}

template <class F>
void EachLine(const std::string& text, const char* bot, F f) {
  std::istringstream in(text);
  std::string line, body;
  double t = 0;
  while (std::getline(in, line))
    if (Split(line, bot, t, body)) f(t, body);
}

struct ClassicReader {
  ClassicSession s;
  int menuLevel = 0, menuDiamonds = 0;
  std::string menuKind;
  // Indices into s.runs rather than pointers, since push_back can move the runs; -1 means none.
  int open = -1;        // the run being played
  int diamondsTo = -1;  // the last run, credited with the diamonds seen on the next menu

  ClassicRun& Run(int i) { return s.runs[static_cast<size_t>(i)]; }

  // Credits the last paid run with the change since the previous menu: 10 diamonds there and 14
  // here give it 4. This must come before menuDiamonds is overwritten; clearing diamondsTo keeps a
  // repeated menu line from changing the figure.
  void Menu(const std::smatch& m) {
    s.menu = true;
    menuLevel = std::stoi(m[1]);
    menuKind = m[2];
    int diamonds = std::stoi(m[5]);
    if (diamondsTo >= 0) Run(diamondsTo).diamonds = diamonds - menuDiamonds;
    diamondsTo = -1;
    menuDiamonds = diamonds;
  }

  // A run is open from its started line to its payout. Outside that span, over, result and payout
  // lines are ignored, which also keeps Run from being called with -1.
  void Line(double t, const std::string& text) {
    static const std::regex menu(R"(^menu: level (\d+) \(([^)]*)\) on (\S+) with (\d+) things to swallow; coins -?\d+, diamonds (-?\d+);.*)");
    static const std::regex bought(R"(^bought the (\w+) upgrade: LV\.(\d+) -> LV\.(\d+) for (-?\d+) coins.*)");
    static const std::regex started(R"(^run (\d+) started: .*)");
    static const std::regex over(R"(^game over: (everything swallowed|time up), .*)");
    // The stage may be missing: in "layout A swallowed 3/9" group 4 backtracks to empty, and the
    // optional space lets both forms match.
    static const std::regex result(
        R"(^run (\d+): level (\d+) layout (\S+) (\S*) ?swallowed (\d+)/(\d+) score (\S+) banked (\S+)/(\d+) multiplier (\d+)( pass)?$)");
    static const std::regex payout(R"(^payout: \+(-?\d+) coins.*)");
    static const std::regex summary(R"(^summary: (\d+) runs, (\d+) passes; next: level (\d+) .*; coins (-?\d+), diamonds (-?\d+)$)");
    std::smatch m;
    s.end = t;
    if (std::regex_match(text, m, menu)) {
      Menu(m);
    } else if (std::regex_match(text, m, bought)) {
      s.upgrades.push_back({m[1], std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4]), menuLevel});
    } else if (std::regex_match(text, m, started)) {
      ClassicRun r;
      r.number = std::stoi(m[1]);
      r.level = menuLevel;
      r.kind = menuKind;
      r.start = t;
      s.runs.push_back(r);
      open = static_cast<int>(s.runs.size()) - 1;
      // A run started with no menu since the last payout leaves that earlier run's diamonds at 0.
      diamondsTo = -1;
    } else if (open >= 0 && std::regex_match(text, m, over)) {
      Run(open).endReason = m[1];
      Run(open).fieldEnd = t;
    } else if (open >= 0 && std::regex_match(text, m, result)) {
      ClassicRun& r = Run(open);
      r.level = std::stoi(m[2]);
      r.layout = m[3];
      r.stage = m[4];
      r.swallowed = std::stoi(m[5]);
      r.total = std::stoi(m[6]);
      r.score = std::stod(m[7]);
      r.banked = std::stod(m[8]);
      r.target = std::stoi(m[9]);
      r.multiplier = std::stoi(m[10]);
      r.pass = m[11].matched;
      r.finished = true;
      r.result = t;
    } else if (open >= 0 && std::regex_match(text, m, payout)) {
      Run(open).coins = std::stoi(m[1]);
      diamondsTo = open;
      open = -1;
    } else if (std::regex_match(text, m, summary)) {
      s.summary = true;
      s.runCount = std::stoi(m[1]);
      s.passes = std::stoi(m[2]);
      s.nextLevel = std::stoi(m[3]);
      s.coins = std::stoi(m[4]);
      s.diamonds = std::stoi(m[5]);
      // The last run may have no menu after it, so the summary's total closes its diamond count.
      if (diamondsTo >= 0) Run(diamondsTo).diamonds = s.diamonds - menuDiamonds;
    }
  }
};

}  // namespace

ClassicSession ParseClassic(const std::string& text) {
  ClassicReader r;
  EachLine(text, "classic", [&](double t, const std::string& body) { r.Line(t, body); });
  return r.s;
}

CitySession ParseCity(const std::string& text) {
  static const std::regex grew(R"(^player grew to level (\d+) .*)");
  // The name is matched lazily so that the player mark lands in group 3: "rank 2: Big Hole
  // (player) level 7, 350 pts" gives the name "Big Hole" and player true. A greedy match would
  // take the mark into the name.
  static const std::regex rank(R"(^rank (\d+): (.+?)( \(player\))? level (\d+), (-?\d+) pts$)");
  static const std::regex place(R"(^player place (\d+) of (\d+), kills (\d+)$)");
  static const std::regex paid(R"(^coins paid \+(\d+) .*)");
  CitySession s;
  EachLine(text, "city", [&](double t, const std::string& body) {
    std::smatch m;
    if (body == "match started") {
      s.started = true;
      s.matchStart = t;
    } else if (body == "match over") {
      s.over = true;
    } else if (std::regex_match(body, m, grew)) {
      // A level reported again overwrites its earlier time, so the last one stands.
      s.levelAt[std::stoi(m[1])] = t - s.matchStart;
    } else if (body.rfind("player revived", 0) == 0) {
      ++s.revives;
    } else if (body.rfind("player (level ", 0) == 0 && body.find(") swallowed by ") != std::string::npos) {
      ++s.deaths;
    } else if (std::regex_match(body, m, rank)) {
      s.ranking.push_back({std::stoi(m[1]), m[2], m[3].matched, std::stoi(m[4]), std::stoi(m[5])});
    } else if (std::regex_match(body, m, place)) {
      s.place = std::stoi(m[1]);
      s.holes = std::stoi(m[2]);
      s.kills = std::stoi(m[3]);
    } else if (std::regex_match(body, m, paid)) {
      s.coins += std::stoi(m[1]);
    }
  });
  return s;
}

}  // namespace balance
