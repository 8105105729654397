/*
 * Checks the state a run starts from, what is cleared between runs, and the edge cases of the
 * rounding, time and table lookups. Tests that read Common::Instance() use ClassicTest, whose
 * SetUp resets the singleton and loads the fixture tables; the static helpers need no world and
 * run as plain tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ClassicFixture.h"
#include "classic/Common.h"

namespace classic_test {
namespace {

using classic::Common;

TEST_F(ClassicTest, CommonStartsWithTheRunDefaultsAndTheLoadedTables) {
  Common& c = Common::Instance();
  EXPECT_EQ(c._gameTimer, 20);
  EXPECT_EQ(c._downSpeed, 500);
  EXPECT_FLOAT_EQ(c._bodySize, 1);
  EXPECT_EQ(c._maxLevel, 9);
  EXPECT_EQ(c._levelMaxNum, 12);
  EXPECT_EQ(c._curSkinTrialIndex, -999);
  EXPECT_FALSE(c._isGame || c._isMagnet || c._isaddSpeed || c._isSkinTrial || c._isNewProperty);
  EXPECT_FALSE(c._canvas);
  for (const auto& list : c._obstacleArr) EXPECT_TRUE(list.empty());
  EXPECT_EQ(c._levelses.size(), 3u);
  ASSERT_EQ(c._obstacleses.size(), 12u);
  EXPECT_EQ(c._obstacleses[11]->name, "AK");
  EXPECT_EQ(c._holeSkins.size(), 2u);
  EXPECT_EQ(c._PropLevels.size(), 2u);
}

TEST_F(ClassicTest, InitMessageClearsTheRunScoreAndEverySwallowList) {
  Common& c = Common::Instance();
  c._curGameScore = 120;
  // The first and the last kind are filled, so clearing that stops short of either end shows up.
  c._obstacleArr[0] = {1, 1};
  c._obstacleArr[11] = {1};
  c._gameTimer = 33;
  c.initMessage();
  EXPECT_FLOAT_EQ(c._curGameScore, 0);
  for (const auto& list : c._obstacleArr) EXPECT_TRUE(list.empty());
  EXPECT_EQ(c._gameTimer, 33);  // the run's other values are the screens' to set
}

TEST(CommonRound, HalvesGoUpAndTheResultIsWhole) {
  // Halves go towards plus infinity: 2.5 gives 3, but -2.5 gives -2. With one digit, 7.65 must
  // give 7, where rounding straight to a whole number would give 8.
  struct Case {
    float value;
    int digits;
    int expected;
  } cases[] = {
      {2.5f, 0, 3}, {2.49f, 0, 2}, {-2.5f, 0, -2}, {-2.51f, 0, -3}, {0, 0, 0}, {7.65f, 1, 7},
      {76.5f / 10, 0, 8},  // a panel index: z / 10 to the nearest integer
  };
  for (const Case& c : cases) EXPECT_EQ(Common::Round(c.value, c.digits), c.expected) << c.value << " " << c.digits;
}

TEST(CommonFloatForTime, MinutesAndTwoDigitSecondsAfterWholeHours) {
  // Whole hours are dropped, so 3675 seconds read 1:15 just like 75. Fractions are cut, so 59.9
  // stays 0:59. Negative and NaN input reads 0:00.
  struct Case {
    float seconds;
    const char* text;
  } cases[] = {
      {75, "1:15"}, {5, "0:05"}, {0, "0:00"}, {59.9f, "0:59"}, {600, "10:00"}, {3599, "59:59"},
      {3600 + 75, "1:15"}, {-10, "0:00"}, {std::numeric_limits<float>::quiet_NaN(), "0:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(Common::FloatForTime(c.seconds), c.text) << c.seconds;
}

TEST_F(ClassicTest, LevelNumbersPastTheLevelsTableKeepTheLastTarget) {
  Common& c = Common::Instance();
  // Level numbers are held to the table at both ends: 40 reads the last target, 300, and -1 the
  // first, 100. Obstacle rows are not held: 12 and -1 give null.
  struct Case {
    int level;
    int experience;
  } cases[] = {{0, 100}, {1, 200}, {2, 300}, {3, 300}, {40, 300}, {-1, 100}};
  for (const Case& k : cases) EXPECT_EQ(c.LevelExperience(k.level), k.experience) << k.level;
  EXPECT_EQ(c.GetObstaclesRow(11)->size, 8);
  EXPECT_FALSE(c.GetObstaclesRow(12));
  EXPECT_FALSE(c.GetObstaclesRow(-1));
}

}  // namespace
}  // namespace classic_test
