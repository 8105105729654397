// The bots' hands (--skill) and how far the classic bot goes (--autoplay-passes), as maw-balance uses them.
#include <string>

#include <gtest/gtest.h>

#include "support/MawRun.h"
#include "support/TestWorld.h"

namespace {

std::string Bot(const maw::test::TempDir& dir, const std::string& name, const std::string& args) {
  maw::test::CommandResult r = maw::test::RunCommand(std::string(MAW_BINARY_DIR) + "/maw --headless --log-level off " +
                                                     "--date \"2026/12/01 10:00:00\" --data-dir " + dir.File(name) +
                                                     " " + args);
  EXPECT_EQ(r.code, 0) << args;
  return r.output;
}

// Normal is the bot as it always played, to the byte; the other hands play otherwise, the same way every time.
TEST(BotSkill, NormalIsTheDefaultBotAndTheOtherHandsPlayTheirOwnWayAlike) {
  maw::test::TempDir dir;
  // Seed 8 of the classic bot gets stuck on level 4 at normal, where a strong hand takes a detour.
  for (const std::string args : {"--autoplay classic --seed 8 --autoplay-passes 5", "--autoplay city --seed 3 --seconds 60"}) {
    SCOPED_TRACE(args);
    std::string plain = Bot(dir, "a", args), normal = Bot(dir, "b", args + " --skill normal");
    EXPECT_EQ(plain, normal);
    for (const char* skill : {"weak", "strong"}) {
      std::string once = Bot(dir, std::string("c") + skill, args + " --skill " + skill);
      EXPECT_NE(once, normal) << skill;
      EXPECT_EQ(once, Bot(dir, std::string("d") + skill, args + " --skill " + skill)) << skill;
    }
  }
}

TEST(BotSkill, TheClassicBotStopsAfterTheGivenPasses) {
  maw::test::TempDir dir;
  std::string out = Bot(dir, "a", "--autoplay classic --seed 1 --autoplay-passes 1");
  EXPECT_NE(out.find("] summary: 1 runs, 1 passes; next: level 2 (boss)"), std::string::npos) << out;
}

}  // namespace
