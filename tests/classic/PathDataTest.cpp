/*
 * Pins the lookups between an obstacle's kind index, its tag, its pool name, its prefab path and
 * its sound. One test goes through the twelve valid kinds in both directions, the other covers
 * what comes back, and what is logged, for values outside them.
 */
#include <gtest/gtest.h>

#include "classic/CollisionName.h"
#include "classic/PathData.h"
#include "support/TestWorld.h"

namespace {

using classic::PathData;

// A row's position in the table is the kind index it expects, so the order of the rows matters.
TEST(PathData, EveryKindHasItsProjectileTagAndSound) {
  struct Case {
    const char* tag;
    const char* pool;
    const char* sound;
  } kinds[] = {
      {classic::CollisionName::ZiDan, "Pool_Bullet", "AudioClip/Collect_Bullet"},
      {classic::CollisionName::SanDan, "Pool_shotgun", "AudioClip/Collect_Generic"},
      {classic::CollisionName::XueHua, "Pool_Shuriken", "AudioClip/Collect_Grenade"},
      {classic::CollisionName::ShouLei, "Pool_Grenade", "AudioClip/Collect_Generic"},
      {classic::CollisionName::ShanGuang, "Pool_ShanGuang", "AudioClip/Collect_Generic"},
      {classic::CollisionName::C4, "Pool_C4", "AudioClip/Collect_Generic"},
      {classic::CollisionName::ZhaDan, "Pool_ZhaDan", "AudioClip/Collect_Nuke"},
      {classic::CollisionName::XieZiDao, "Pool_XieZiDao", "AudioClip/Collect_Grenade"},
      {classic::CollisionName::JunShiDao, "Pool_JunShiDao", "AudioClip/Collect_Grenade"},
      {classic::CollisionName::ShouQiang, "Pool_Gun", "AudioClip/Collect_Generic"},
      {classic::CollisionName::ChongFengQiang, "Pool_ChongFengQiang", "AudioClip/Collect_Generic"},
      {classic::CollisionName::AK, "Pool_AK", "AudioClip/Collect_Nuke"},
  };
  for (int k = 0; k < 12; ++k) {
    EXPECT_EQ(PathData::GetObstacleResNameByEatArrIndex(k), kinds[k].pool) << k;
    EXPECT_EQ(PathData::GetObstacleNameByEatArrIndex(k), std::string("Prefabs/Obstacles/") + kinds[k].pool) << k;
    EXPECT_EQ(PathData::GetObstacleTagByEatArrIndex(k), kinds[k].tag) << k;
    EXPECT_EQ(PathData::GetObstacleSoundByEatArrIndex(k), kinds[k].sound) << k;
    EXPECT_EQ(PathData::GetEatArrIndexByTag(kinds[k].tag), k);
  }
  // The rows above use the same constants as the code, so a changed constant could pass there;
  // this compares one with its literal text.
  EXPECT_EQ(std::string(classic::CollisionName::ShouQiang), "ShouQiang");
}

TEST(PathData, AnIndexOutsideTheKindsLogsAHintAndGivesNoName) {
  maw::test::TestWorld world;
  // The nearest invalid values on either side of 0 to 11.
  for (int index : {-1, 12}) {
    world.logs().Clear();
    EXPECT_EQ(PathData::GetObstacleResNameByEatArrIndex(index), "");
    EXPECT_TRUE(world.logs().Contains("温馨提示，不存在此下标的道具噢,下标为：" + std::to_string(index)));
    // The whole path is empty, not a bare "Prefabs/Obstacles/" prefix that a caller might try to
    // load.
    EXPECT_EQ(PathData::GetObstacleNameByEatArrIndex(index), "");
  }
  // Drops the hints logged in the loop, which would otherwise fail the check for an empty log.
  world.logs().Clear();
  EXPECT_EQ(PathData::GetEatArrIndexByTag("Untagged"), -1);
  EXPECT_TRUE(world.logs().lines().empty());  // unknown tags are simply not swallowable
}

}  // namespace
