// maw-balance as a designer runs it: twenty seeds of both bots, and the report's figures checked against the
// bots' own lines for those seeds.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/MawRun.h"
#include "support/TestWorld.h"

namespace {

using maw::test::ReadFile;
using maw::test::RunCommand;
using nlohmann::json;

const std::string kBalance = std::string(MAW_BINARY_DIR) + "/maw-balance";
constexpr int kSeeds = 20;

// The matches hold iterators into text, not copies, so the caller's string must outlive the
// result; a temporary passed here would leave them dangling.
std::vector<std::smatch> Matches(const std::string& text, const std::regex& re) {
  std::vector<std::smatch> out;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it) out.push_back(*it);
  return out;
}

// Returns a reference into seeds. A missing seed is recorded as a failure and answered with a
// static null value, because the reference has to point at something that outlives the call.
const json& Seed(const json& seeds, int seed) {
  for (const json& s : seeds)
    if (s["seed"] == seed) return s;
  static const json none;
  ADD_FAILURE() << "seed " << seed << " is missing";
  return none;
}

// One run of maw-balance, shared by the checks (each gtest case runs in a process of its own under ctest).
struct Report {
  maw::test::TempDir dir;
  json figures;
  // The saved output of one session, so "classic-normal-7" reads out/runs/classic-normal-7.txt.
  std::string Lines(const std::string& name) const { return ReadFile(dir.File("out/runs/" + name + ".txt")); }
};

// Recounts each level from the sessions' own lines, then compares the tallies with the report's
// seed rows and level rows. A failed ASSERT leaves only this function, so the caller still goes on
// to its other checks.
void CheckClassic(const Report& r) {
  const json& c = r.figures["classic"]["normal"];
  ASSERT_EQ(c["sessions"], kSeeds);
  // Groups: level, things swallowed, things in the level, and the optional word pass at the end of
  // the line.
  const std::regex run(R"(\] run \d+: level (\d+) layout \S+ \S* ?swallowed (\d+)/(\d+) score \S+ banked \S+/\d+ multiplier \d+( pass)?\n)");
  const std::regex summary(R"(\] summary: (\d+) runs, (\d+) passes; next: level (\d+) .*; coins (\d+), diamonds (\d+)\n)");
  std::map<int, int> runs, passes, cleared;
  for (int seed = 1; seed <= kSeeds; ++seed) {
    std::string lines = r.Lines("classic-normal-" + std::to_string(seed));
    for (const std::smatch& m : Matches(lines, run)) {
      int level = std::stoi(m[1]);
      ++runs[level];
      // matched is true only when the line ends in " pass", so this adds 1 or 0; it also creates
      // the level's entry at zero when no run has passed.
      passes[level] += m[4].matched;
      // Compares the two captured texts: 80/80 counts as cleared, 79/80 does not. Passing and
      // clearing are tallied apart, so a run may count for one without the other.
      cleared[level] += m[2] == m[3];
    }
    std::smatch m;
    ASSERT_TRUE(std::regex_search(lines, m, summary)) << seed;
    const json& s = Seed(c["seeds"], seed);
    EXPECT_EQ(s["runs"], std::stoi(m[1])) << seed;
    EXPECT_EQ(s["passes"], std::stoi(m[2])) << seed;
    EXPECT_EQ(s["nextLevel"], std::stoi(m[3])) << seed;
    EXPECT_EQ(s["coins"], std::stoi(m[4])) << seed;
    EXPECT_EQ(s["diamonds"], std::stoi(m[5])) << seed;
  }
  // Checked before the loop because runs[level] inserts a zero for a level the logs never mention,
  // which would change the size being compared.
  ASSERT_EQ(c["levels"].size(), runs.size());
  for (const json& l : c["levels"]) {
    int level = l["level"];
    EXPECT_EQ(l["runs"], runs[level]) << level;
    EXPECT_EQ(l["passes"], passes[level]) << level;
    EXPECT_EQ(l["clearedRuns"], cleared[level]) << level;
    // The tolerance leaves room for a rate rounded to three places: 2 passes in 3 runs written as
    // 0.667 is off by about 0.0003.
    EXPECT_NEAR(l["passRate"].get<double>(), static_cast<double>(passes[level]) / runs[level], 1e-3) << level;
  }
  // Today's bot, five passes a seed: the first level is passed by every seed at the first try.
  EXPECT_EQ(c["levels"][0]["seedsPassed"], kSeeds);
  EXPECT_EQ(c["levels"][0]["runsToPass"]["max"], 1);
}

// Each seed is one match, so the match count equals the seed count. The player's figures are
// compared seed by seed, while the other holes' final levels are pooled over the whole set of
// matches.
void CheckCity(const Report& r) {
  const json& c = r.figures["city"]["normal"];
  ASSERT_EQ(c["matches"], kSeeds);
  const std::regex place(R"(\] player place (\d+) of 8, kills (\d+)\n)");
  const std::regex player(R"(\] rank \d+: .+ \(player\) level (\d+), (\d+) pts\n)");
  const std::regex paid(R"(\] coins paid \+(\d+) )");
  // This also matches the player's line, since .+ takes in the "(player)" mark; the loop below has
  // to filter that line out.
  const std::regex ai(R"(\] rank \d+: .+ level (\d+), (\d+) pts\n)");
  std::map<std::string, int> aiLevels;
  for (int seed = 1; seed <= kSeeds; ++seed) {
    std::string lines = r.Lines("city-normal-" + std::to_string(seed));
    const json& s = Seed(c["seeds"], seed);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(lines, m, place)) << seed;
    EXPECT_EQ(s["place"], std::stoi(m[1])) << seed;
    EXPECT_EQ(s["kills"], std::stoi(m[2])) << seed;
    ASSERT_TRUE(std::regex_search(lines, m, player)) << seed;
    EXPECT_EQ(s["finalLevel"], std::stoi(m[1])) << seed;
    EXPECT_EQ(s["points"], std::stoi(m[2])) << seed;
    // A match may print several payments or none, so they are summed: +50 and +100 must be
    // reported as 150, and no line as 0.
    int coins = 0;
    for (const std::smatch& p : Matches(lines, paid)) coins += std::stoi(p[1]);
    EXPECT_EQ(s["coins"], coins) << seed;
    size_t revived = Matches(lines, std::regex(R"(\] player revived at level)")).size();
    EXPECT_EQ(s["revives"], revived) << seed;
    for (const std::smatch& r : Matches(lines, ai))
      if (r[0].str().find("(player)") == std::string::npos) ++aiLevels[r[1]];
  }
  // The keys are strings because JSON object keys are. Comparing whole objects also catches a
  // level that only one side has.
  EXPECT_EQ(c["ai"]["finalLevels"], json(aiLevels));
}

// Each outlier's command is the session as it ran: the same lines again.
void CheckOutliers(const Report& r) {
  for (const char* mode : {"classic", "city"}) {
    const json& worst = r.figures[mode]["normal"]["outliers"]["worst"][0];
    std::string command = worst["command"];
    // The reported command holds this shell text literally, quotes included. It is swapped for a
    // path in a new temporary folder, so no save from an earlier session can alter the output. The
    // ASSERT comes before the replace, which would throw on a position of npos.
    const std::string fresh = "\"$(mktemp -d)\"";
    ASSERT_NE(command.find(fresh), std::string::npos) << command;
    maw::test::TempDir data;
    command.replace(command.find(fresh), fresh.size(), data.File(mode));
    maw::test::CommandResult again = RunCommand(command);
    ASSERT_EQ(again.code, 0) << worst["command"];
    // Byte for byte the output kept for that seed, which holds only if the command carries every
    // setting the session depended on.
    EXPECT_EQ(again.output, r.Lines(std::string(mode) + "-normal-" + std::to_string(worst["seed"].get<int>()))) << mode;
  }
}

// The page stands alone: its charts are drawn in it and it fetches nothing.
void CheckHtml(const Report& r) {
  std::string html = ReadFile(r.dir.File("out/report.html"));
  EXPECT_GE(Matches(html, std::regex("<svg ")).size(), 8u);
  // Any of these strings would mean a script, a linked sheet or something loaded from elsewhere;
  // plain text containing one fails as well.
  for (const char* outside : {"<script", "<link", " src=", "url(", "https:"})
    EXPECT_EQ(html.find(outside), std::string::npos) << outside;
  // The per-level table shows the JSON's numbers.
  const json& first = r.figures["classic"]["normal"]["levels"][0];
  EXPECT_NE(html.find("<td>" + std::to_string(first["target"].get<int>()) + "</td>"), std::string::npos);
}

// The tool runs once and the four checks read the same output. The figures are parsed only after
// exit code 0, and must be filled in before any check uses them.
TEST(BalanceReport, TwentySeedsOfBothBotsGiveTheBotsOwnFigures) {
  Report r;
  maw::test::CommandResult run =
      RunCommand(kBalance + " --mode both --seeds " + std::to_string(kSeeds) + " --out " + r.dir.File("out") + " 2>&1");
  ASSERT_EQ(run.code, 0) << run.output;
  // Two bots times twenty seeds.
  EXPECT_NE(run.output.find("40 sessions"), std::string::npos) << run.output;
  r.figures = json::parse(ReadFile(r.dir.File("out/report.json")));
  {
    // Each trace lasts until its block closes, so a failure is labelled with its own check only.
    SCOPED_TRACE("classic");
    CheckClassic(r);
  }
  {
    SCOPED_TRACE("city");
    CheckCity(r);
  }
  {
    SCOPED_TRACE("outliers");
    CheckOutliers(r);
  }
  {
    SCOPED_TRACE("html");
    CheckHtml(r);
  }
}

// Seeds and counts past four digits are printed whole on the page, as a tester types them.
TEST(BalanceReport, LargeSeedsAndCountsArePrintedWhole) {
  maw::test::TempDir dir;
  // A shell script stands in for the game and prints just a summary line, which puts a six-digit
  // coin count in the report without playing for it.
  dir.Write("maw", "#!/bin/sh\necho '[classic   1.00s] summary: 3 runs, 1 passes; next: level 2 x; coins 123456, "
                   "diamonds 7'\n");
  // The tool starts this file as a program, so it needs the execute bit.
  std::filesystem::permissions(dir.File("maw"), std::filesystem::perms::owner_all);
  maw::test::CommandResult run = RunCommand(kBalance + " --mode classic --seeds 1 --first-seed 987654 --maw " +
                                            dir.File("maw") + " --out " + dir.File("out") + " 2>&1");
  ASSERT_EQ(run.code, 0) << run.output;
  std::string html = ReadFile(dir.File("out/report.html"));
  EXPECT_NE(html.find("1 seeds from 987654,"), std::string::npos) << html.substr(0, 2000);
  EXPECT_NE(html.find("<td>123456</td>"), std::string::npos) << "the outlier's coins";
  // Printed with four significant digits, 123456 would read 1.235e+05 and 987654 would read
  // 9.877e+05; both contain this text.
  EXPECT_EQ(html.find("e+05"), std::string::npos);
}

TEST(BalanceOptions, BadOptionsGiveAMessageAndTheirExitCode) {
  maw::test::TempDir dir;
  // An ordinary file at the path the last case gives as --out, so no folder can be made there.
  dir.Write("file", "x");
  // Arguments, exit code, and a part of the message. Options that cannot be used give 2; an output
  // folder that cannot be made gives 3.
  const std::tuple<std::string, int, std::string> cases[] = {
      {"--mode chess --seeds 2 --out " + dir.File("a"), 2, "--mode"},
      {"--mode city --seeds 0 --out " + dir.File("a"), 2, "--seeds"},
      {"--mode city --seeds 2", 2, "--out"},
      {"--mode city --seeds 2 --skill superb --out " + dir.File("a"), 2, "--skill"},
      {"--mode city --seeds 2 --maw " + dir.File("nothing") + " --out " + dir.File("a"), 2, "cannot run"},
      {"--mode city --seeds 2 --out " + dir.File("file"), 3, "cannot make"},
  };
  for (const auto& [args, code, message] : cases) {
    maw::test::CommandResult r = RunCommand(kBalance + " " + args + " 2>&1");
    EXPECT_EQ(r.code, code) << args << "\n" << r.output;
    EXPECT_NE(r.output.find(message), std::string::npos) << args << "\n" << r.output;
  }
}

}  // namespace
