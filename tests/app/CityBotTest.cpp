// The City autoplay as a user runs it: its lines, and the same lines for the same seed.
#include <sys/wait.h>

#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "support/MawRun.h"
#include "support/TestWorld.h"

namespace {

// Standard output of a headless City visit at eight frames a second (the match takes a few hundred frames).
std::string Autoplay(const maw::test::TempDir& dir, const std::string& name, const std::string& extra = "") {
  // Output and data folder both take their name from the run, so the second visit cannot read what
  // the first one saved.
  std::string out = dir.File(name);
  std::string cmd = std::string(MAW_BINARY_DIR) + "/maw --headless --autoplay city --fps 8 --seconds 140 --log-level off " +
                    "--data-dir " + dir.File(name + ".data") + " " + extra + " > " + out;
  // std::system returns a wait status, not the exit code, so it is unpacked with the wait macros.
  // The check is an EXPECT because an ASSERT cannot be used in a function that returns a value.
  int status = std::system(cmd.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
  return maw::test::ReadFile(out);
}

TEST(CityBot, AVisitPrintsTheLevelSetUpMatchAndRankingTheSameForTheSameSeed) {
  maw::test::TempDir dir;
  std::string first = Autoplay(dir, "a", "--seed 3 --events " + dir.File("a.events"));
  std::string second = Autoplay(dir, "b", "--seed 3 --events " + dir.File("b.events"));
  EXPECT_EQ(first, second);
  std::string eventsA = maw::test::ReadFile(dir.File("a.events"));
  EXPECT_EQ(eventsA, maw::test::ReadFile(dir.File("b.events"))) << "the event logs too";
  // Two empty logs would also be equal; finding a known event rules that out.
  EXPECT_NE(eventsA.find("\"event\":\"CheckDir\""), std::string::npos);

  std::istringstream lines(first);
  std::string line;
  int ranks = 0;
  bool level = false, setUp = false, started = false, over = false, place = false;
  const std::regex prefix(R"(^\[city +\d+\.\d\ds\] )");
  while (std::getline(lines, line)) {
    // Every line must carry the time stamp, so stray output on stdout fails the test too.
    ASSERT_TRUE(std::regex_search(line, prefix)) << line;
    std::string body = std::regex_replace(line, prefix, "");
    level |= std::regex_match(body, std::regex(R"(level CityLevel0: 6\d\d victims, 24 paths)"));
    // The pattern needs at least six commas after the first AI, so seven opponents, which together
    // with the player make the eight places below.
    setUp |= std::regex_match(body, std::regex(R"(set up: player at \(-?\d+\.\d, -?\d+\.\d\); AI .+(, .+){6})"));
    started |= body == "match started";
    over |= body == "match over";
    ranks += std::regex_match(body, std::regex(R"(rank [1-8]: .+ level \d+, \d+ pts)"));
    place |= std::regex_match(body, std::regex(R"(player place [1-8] of 8, kills \d+)"));
    // Growth lines are checked only if they appear, since the visit need not contain one.
    if (body.rfind("player grew", 0) == 0) {
      EXPECT_TRUE(std::regex_match(body, std::regex(R"(player grew to level \d+ \(subScore \d+\))"))) << body;
    }
  }
  EXPECT_TRUE(level && setUp && started && over && place) << first;
  EXPECT_EQ(ranks, 8);
  EXPECT_NE(first.find("(player) level"), std::string::npos);
}

// The desktop key L lets the player's hole be swallowed with no hole near it: the bot's line names no hole, not
// the last AI hole the player once touched (which stays the player's last contact, often a smaller one).
TEST(CityBot, AHoleSwallowedByTheKeyLNamesNoSwallower) {
  maw::test::TempDir dir;
  dir.Write("l.script", "30 key l\n50 key l\n");
  std::string out = Autoplay(dir, "l", "--seed 1 --script " + dir.File("l.script"));
  std::istringstream lines(out);
  std::string line;
  int swallowed = 0;
  while (std::getline(lines, line)) {
    if (line.find("player (level") == std::string::npos || line.find(") swallowed by ") == std::string::npos) continue;
    ++swallowed;
    EXPECT_NE(line.find("swallowed by no hole"), std::string::npos) << line;
  }
  EXPECT_EQ(swallowed, 2) << out;
  EXPECT_NE(out.find("player revived at level"), std::string::npos) << out;
}

}  // namespace
