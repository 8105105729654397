/*
 * Turns the output of bot sessions into the JSON figures of the balance report. Both entry points
 * skip sessions with a non-zero exit code, parse the rest, gather plain samples per level, upgrade
 * or rank, and condense them through Stats at the end. On the classic path AddRun fills one
 * LevelRuns per level and LevelJson writes it out. Skipped sessions stay visible through Failed,
 * and the extreme seeds are picked by Outliers. HtmlReport.cpp reads the result by these key
 * names, so a key renamed here has to change there too.
 */
#include "Figures.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace balance {

namespace {

// Short decimals in the report: three significant places past the point are plenty for a designer.
double Round(double v) { return std::round(v * 1000.0) / 1000.0; }

// Interpolates between the two nearest samples; `sorted` must be ascending. For 10, 20, 30, 40 and
// q = 0.9, `at` is 2.7, so the result is 30 + (40 - 30) * 0.7 = 37.
double Quantile(const std::vector<double>& sorted, double q) {
  if (sorted.empty()) return 0;
  double at = q * static_cast<double>(sorted.size() - 1);
  size_t lo = static_cast<size_t>(std::floor(at));
  // Without this clamp, q = 1 or a single sample would read one past the end.
  size_t hi = std::min(sorted.size() - 1, lo + 1);
  return sorted[lo] + (sorted[hi] - sorted[lo]) * (at - static_cast<double>(lo));
}

Json Failed(const std::vector<Played>& played) {
  Json failed = Json::array();
  for (const Played& p : played)
    if (p.result.exitCode != 0)
      failed.push_back({{"seed", p.session.seed}, {"exitCode", p.result.exitCode}, {"command", p.command}});
  return failed;
}

// The n worst and n best seeds by `better` (a strict order: true when a is better than b).
template <class Row, class Better>
Json Outliers(std::vector<Row> rows, Better better, size_t n) {
  // With the best rows in front, `worst` is read from the back, the very worst first. The stable
  // sort keeps tied seeds in session order. With fewer than 2n rows a seed can be in both lists: 4
  // rows and n = 3 share two.
  std::stable_sort(rows.begin(), rows.end(), better);
  Json best = Json::array(), worst = Json::array();
  for (size_t i = 0; i < rows.size() && i < n; ++i) best.push_back(rows[i].json);
  for (size_t i = 0; i < rows.size() && i < n; ++i) worst.push_back(rows[rows.size() - 1 - i].json);
  return {{"worst", worst}, {"best", best}};
}

// A run with a zero total gets the fraction 0 instead of a division by zero.
double SwallowedFraction(const ClassicRun& r) {
  return r.total > 0 ? static_cast<double>(r.swallowed) / r.total : 0;
}

// The samples of one level over all seeds. `reached` and `passedBy` are sets of seeds, so a seed
// that plays the level several times counts once there, while `runs` and `passes` count each run.
// The vectors may differ in length, because a run adds only the samples it has.
struct LevelRuns {
  std::string kind;
  std::set<std::string> layouts;
  int target = 0;
  std::set<uint64_t> reached, passedBy;
  std::vector<double> runsToPass, field, length, score, bankedOfTarget, swallowed, coins, diamonds;
  int runs = 0, passes = 0, cleared = 0, nothing = 0, unfinished = 0;
  std::map<uint64_t, double> coinsBySeed;
};

// `triesHere` is the caller's count of this seed's runs on the level since its last pass. Fail,
// fail, pass records 3 in runsToPass and sets the count back to 0, so a later run on the same
// level starts afresh.
void AddRun(LevelRuns& l, uint64_t seed, const ClassicRun& r, int& triesHere) {
  l.kind = r.kind;
  if (!r.layout.empty()) l.layouts.insert(r.layout);
  l.reached.insert(seed);
  ++l.runs;
  ++triesHere;
  // An unfinished run has already raised `runs` and `triesHere`, so it lowers the pass rate, but
  // it adds no sample to the distributions. With 4 runs, 3 of them passes and 1 unfinished, the
  // rate is 0.75.
  if (!r.finished) {
    ++l.unfinished;
    return;
  }
  l.target = r.target;
  // A negative fieldEnd gives no field length; the run's whole length, from start to result, is
  // still recorded.
  if (r.fieldEnd >= 0) l.field.push_back(r.fieldEnd - r.start);
  l.length.push_back(r.result - r.start);
  l.score.push_back(r.score);
  if (r.target > 0) l.bankedOfTarget.push_back(r.banked / r.target);
  double fraction = SwallowedFraction(r);
  l.swallowed.push_back(fraction);
  l.coins.push_back(r.coins);
  l.diamonds.push_back(r.diamonds);
  l.coinsBySeed[seed] += r.coins;
  // The test of the total matters: 0 of 0 would otherwise count as a cleared field.
  l.cleared += r.total > 0 && r.swallowed == r.total;
  l.nothing += fraction < kNothing;
  if (r.pass) {
    ++l.passes;
    l.passedBy.insert(seed);
    l.runsToPass.push_back(triesHere);
    triesHere = 0;
  }
}

// coinsPerRun and coinsPerSeed differ when a seed repeats a level: runs that pay 30 and 50 are two
// samples per run, but one sample of 80 per seed.
Json LevelJson(int level, const LevelRuns& l) {
  std::vector<double> coinsPerSeed;
  for (const auto& [seed, c] : l.coinsBySeed) coinsPerSeed.push_back(c);
  return {{"level", level},
          {"kind", l.kind},
          {"layouts", std::vector<std::string>(l.layouts.begin(), l.layouts.end())},
          {"target", l.target},
          {"seedsReached", l.reached.size()},
          {"seedsPassed", l.passedBy.size()},
          {"runs", l.runs},
          {"passes", l.passes},
          {"passRate", l.runs ? Round(static_cast<double>(l.passes) / l.runs) : 0.0},
          {"runsToPass", Stats(l.runsToPass)},
          {"fieldSeconds", Stats(l.field)},
          {"runSeconds", Stats(l.length)},
          {"score", Stats(l.score)},
          {"bankedOfTarget", Stats(l.bankedOfTarget)},
          {"swallowedFraction", Stats(l.swallowed)},
          {"clearedRuns", l.cleared},
          {"nothingRuns", l.nothing},
          {"unfinishedRuns", l.unfinished},
          {"coinsPerRun", Stats(l.coins)},
          {"coinsPerSeed", Stats(coinsPerSeed)},
          {"diamondsPerRun", Stats(l.diamonds)}};
}

// The three counts serve the ranking in ClassicFigures; `json` is what Outliers copies into the
// report.
struct SeedRow {
  int passes = 0, runs = 0, coins = 0;
  Json json;
};

}  // namespace

// Takes a copy because it sorts, which Quantile relies on. For 4, 1, 3 the mean is 2.667, the
// median 3, p10 is 1 + 2 * 0.2 = 1.4 and p90 is 3 + 1 * 0.8 = 3.8.
Json Stats(std::vector<double> v) {
  // No "mean" key here: the HTML report tests for that key to tell an empty set of values.
  if (v.empty()) return {{"n", 0}};
  std::sort(v.begin(), v.end());
  double sum = 0;
  for (double x : v) sum += x;
  return {{"n", v.size()},           {"mean", Round(sum / static_cast<double>(v.size()))},
          {"median", Round(Quantile(v, 0.5))}, {"p10", Round(Quantile(v, 0.1))},
          {"p90", Round(Quantile(v, 0.9))},    {"min", Round(v.front())},
          {"max", Round(v.back())}};
}

Json ClassicFigures(const std::vector<Played>& played) {
  std::map<int, LevelRuns> levels;
  std::map<std::pair<std::string, int>, std::vector<double>> upgrades;  // (name, to) -> costs
  std::map<std::pair<std::string, int>, std::set<int>> upgradeLevels;
  std::vector<double> upgradesPerSeed;
  Json nothing = Json::array(), unfinished = Json::array(), noMenu = Json::array(), seeds = Json::array();
  std::vector<SeedRow> rows;
  for (const Played& p : played) {
    if (p.result.exitCode != 0) continue;
    const uint64_t seed = p.session.seed;
    ClassicSession s = ParseClassic(p.result.out);
    if (!s.menu) noMenu.push_back({{"seed", seed}, {"command", p.command}});
    // New for each session, so that one seed's failed tries never count towards another seed's
    // pass.
    std::map<int, int> tries;
    for (const ClassicRun& r : s.runs) {
      AddRun(levels[r.level], seed, r, tries[r.level]);
      Json where = {{"seed", seed}, {"run", r.number}, {"level", r.level}, {"command", p.command}};
      // Tested first, so a run lands in one problem list at most and an unfinished one is not
      // judged by what it swallowed.
      if (!r.finished) {
        where["stage"] = r.endReason.empty() ? "field" : "stage";
        unfinished.push_back(where);
      } else if (r.total > 0 && SwallowedFraction(r) < kNothing) {
        where["swallowed"] = r.swallowed;
        where["of"] = r.total;
        where["score"] = r.score;
        nothing.push_back(where);
      }
    }
    for (const Upgrade& u : s.upgrades) {
      upgrades[{u.name, u.to}].push_back(u.cost);
      upgradeLevels[{u.name, u.to}].insert(u.level);
    }
    // Pushed even when it is zero, so that seeds that bought nothing count in the mean.
    upgradesPerSeed.push_back(static_cast<double>(s.upgrades.size()));
    double banked = 0;
    for (const ClassicRun& r : s.runs) banked += r.score;
    SeedRow row;
    row.passes = s.passes;
    row.runs = s.runCount;
    row.coins = s.coins;
    row.json = {{"seed", seed},         {"runs", s.runCount},   {"passes", s.passes},
                {"nextLevel", s.nextLevel}, {"coins", s.coins}, {"diamonds", s.diamonds},
                {"upgrades", s.upgrades.size()}, {"totalScore", Round(banked)}, {"gameSeconds", s.end},
                {"command", p.command}};
    seeds.push_back(row.json);
    rows.push_back(row);
  }
  Json levelList = Json::array(), neverCleared = Json::array();
  for (const auto& [level, l] : levels) {
    levelList.push_back(LevelJson(level, l));
    // A level whose runs were all unfinished is left out: 2 runs with 2 unfinished fail the second
    // test.
    if (l.cleared == 0 && l.runs > l.unfinished) neverCleared.push_back(level);
  }
  Json upgradeList = Json::array();
  for (const auto& [key, costs] : upgrades) {
    const std::set<int>& at = upgradeLevels[key];
    upgradeList.push_back({{"upgrade", key.first},
                           {"toLevel", key.second},
                           {"bought", costs.size()},
                           {"cost", Stats(costs)},
                           {"atGameLevels", std::vector<int>(at.begin(), at.end())}});
  }
  // More passes win, then fewer runs, then more coins: 5 passes in 7 runs beat 5 passes in 9.
  // Equal rows compare false both ways, as the sort requires.
  auto better = [](const SeedRow& a, const SeedRow& b) {
    if (a.passes != b.passes) return a.passes > b.passes;
    if (a.runs != b.runs) return a.runs < b.runs;
    return a.coins > b.coins;
  };
  return {{"sessions", played.size()},
          {"failed", Failed(played)},
          {"levels", levelList},
          {"upgrades", upgradeList},
          {"upgradesPerSeed", Stats(upgradesPerSeed)},
          {"problems",
           {{"nothingBelowFraction", kNothing},
            {"endedWithNothing", nothing},
            {"neverFinished", unfinished},
            {"neverCleared", neverCleared},
            {"menuNeverOpened", noMenu}}},
          {"seeds", seeds},
          {"outliers", Outliers(rows, better, 3)}};
}

// Only matches with `over` set enter the places, ranks, times and per-match values. `counted` is
// their number and the base of reachedFraction; the others are listed under matchNeverEnded.
Json CityFigures(const std::vector<Played>& played) {
  std::map<int, int> places, aiLevels;
  std::vector<double> points, kills, revives, deaths, coins, finalLevel, aiPoints;
  std::map<int, std::vector<double>> levelAt, rankPoints, rankLevels;
  std::map<int, int> rankPlayer;
  Json seeds = Json::array(), unfinished = Json::array();
  struct Row {
    int place = 0, points = 0;
    Json json;
  };
  std::vector<Row> rows;
  int counted = 0;
  for (const Played& p : played) {
    if (p.result.exitCode != 0) continue;
    CitySession s = ParseCity(p.result.out);
    Json ai = Json::array();
    Row row;
    row.place = s.place;
    int level = 0;
    // Splits the player's own entry from the AI holes. Without a player entry, points and level
    // stay 0.
    for (const CityHole& h : s.ranking) {
      if (h.player) {
        row.points = h.points;
        level = h.level;
        continue;
      }
      ai.push_back({{"name", h.name}, {"level", h.level}, {"points", h.points}});
      ++aiLevels[h.level];
      aiPoints.push_back(h.points);
    }
    if (!s.over) {
      unfinished.push_back({{"seed", p.session.seed}, {"started", s.started}, {"command", p.command}});
      continue;
    }
    ++counted;
    ++places[s.place];
    for (const CityHole& h : s.ranking) {
      rankPoints[h.rank].push_back(h.points);
      rankLevels[h.rank].push_back(h.level);
      // Adds 1 when the player holds this rank, else 0. Divided below by the number of holes seen
      // at the rank: 5 of 20 gives a playerFraction of 0.25.
      rankPlayer[h.rank] += h.player;
    }
    points.push_back(row.points);
    kills.push_back(s.kills);
    revives.push_back(s.revives);
    deaths.push_back(s.deaths);
    coins.push_back(s.coins);
    finalLevel.push_back(level);
    Json at = Json::object();
    for (const auto& [lv, t] : s.levelAt) {
      levelAt[lv].push_back(t);
      at[std::to_string(lv)] = Round(t);
    }
    row.json = {{"seed", p.session.seed}, {"place", s.place},   {"of", s.holes},     {"points", row.points},
                {"finalLevel", level},    {"kills", s.kills},   {"revives", s.revives}, {"deaths", s.deaths},
                {"coins", s.coins},       {"levelAt", at},      {"ai", ai},          {"command", p.command}};
    seeds.push_back(row.json);
    rows.push_back(row);
  }
  Json placeCounts = Json::object(), aiLevelCounts = Json::object(), times = Json::array();
  // The map is keyed by number and ordered_json keeps insertion order, so "2" comes before "10";
  // sorted as strings they would swap.
  for (const auto& [place, n] : places) placeCounts[std::to_string(place)] = n;
  for (const auto& [lv, n] : aiLevels) aiLevelCounts[std::to_string(lv)] = n;
  for (const auto& [lv, t] : levelAt)
    times.push_back({{"level", lv},
                     {"reached", t.size()},
                     {"reachedFraction", counted ? Round(static_cast<double>(t.size()) / counted) : 0.0},
                     {"seconds", Stats(t)}});
  Json ranks = Json::array();
  for (const auto& [rank, pts] : rankPoints)
    ranks.push_back({{"rank", rank},
                     {"points", Stats(pts)},
                     {"level", Stats(rankLevels[rank])},
                     {"playerFraction", Round(static_cast<double>(rankPlayer[rank]) / static_cast<double>(pts.size()))}});
  // A lower place is better; points decide between equal places.
  auto better = [](const Row& a, const Row& b) {
    if (a.place != b.place) return a.place < b.place;
    return a.points > b.points;
  };
  return {{"sessions", played.size()},
          {"failed", Failed(played)},
          {"matches", counted},
          {"places", placeCounts},
          {"place", Stats([&] {
             std::vector<double> v;
             for (const Row& r : rows) v.push_back(r.place);
             return v;
           }())},
          {"points", Stats(points)},
          {"finalLevel", Stats(finalLevel)},
          {"kills", Stats(kills)},
          {"revives", Stats(revives)},
          {"deaths", Stats(deaths)},
          {"coins", Stats(coins)},
          {"ai", {{"finalLevels", aiLevelCounts}, {"points", Stats(aiPoints)}}},
          {"ranks", ranks},
          {"timeToLevel", times},
          {"matchNeverEnded", unfinished},
          {"seeds", seeds},
          {"outliers", Outliers(rows, better, 3)}};
}

}  // namespace balance
