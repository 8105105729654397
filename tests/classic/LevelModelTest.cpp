/*
 * Pins how saved numbers are read back: an index becomes a LevelModel, or an empty result outside
 * the list, and two level numbers become one layout number.
 */
#include <gtest/gtest.h>

#include "classic/GameRootCtrl.h"
#include "classic/LevelModel.h"

namespace {

using classic::GameRootCtrl;
using classic::LevelModel;
using classic::LevelUtils;

TEST(LevelModel, SavedIndexesReadBackThroughTheList) {
  EXPECT_EQ(LevelUtils::GetLevelModel(0), LevelModel::Track);
  EXPECT_EQ(LevelUtils::GetLevelModel(1), LevelModel::Boss);
  EXPECT_FALSE(LevelUtils::GetLevelModel(2));
  EXPECT_FALSE(LevelUtils::GetLevelModel(-1));
  EXPECT_EQ(LevelUtils::IndexOf(LevelModel::Track), 0);
  EXPECT_EQ(LevelUtils::IndexOf(LevelModel::Boss), 1);
}

TEST(LevelModel, LayoutIsTheLevelUpToTwelveThenTheSavedCurLevel) {
  struct Case {
    int outLevel, curLevel, layout;
  } cases[] = {
      {0, 0, 0}, {0, 9, 0}, {7, 3, 7}, {12, 5, 12}, {13, 7, 7}, {13, 2, 2}, {40, 11, 11},
      {13, 40, 12}, {13, -3, 0},  // a CurLevel no layout has
      {-1, 4, 0},
  };
  // Up to level 12 curLevel is ignored, so {7, 3} gives 7. Above that curLevel decides, clamped to
  // 0 to 12, so {13, 40} gives 12.
  for (const Case& c : cases)
    EXPECT_EQ(GameRootCtrl::LayoutNumber(c.outLevel, c.curLevel), c.layout) << c.outLevel << " " << c.curLevel;
}

}  // namespace
