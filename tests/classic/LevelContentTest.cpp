/*
 * Checks level layouts, captured obstacles and animator controllers against the rules the game
 * code relies on. CheckLayout walks the children of one spawned level, asserts the rules that hold
 * within it and returns a LevelSummary. The first test keeps those summaries for levels 0 to 12
 * and compares neighbours once the level objects are gone. The second lets physics run to see
 * which bodies the floor stops, and the last needs no level, only a world and loaded resources.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "ClassicFixture.h"
#include "classic/ObstaclesCtrl.h"
#include "classic/PathData.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rendering/AnimatorController.h"

namespace classic_test {
namespace {

using classic::ObstaclesCtrl;

// Outlives the level objects so that layouts can be compared later; kinds is a set, so ten
// obstacles of one kind add a single entry.
struct LevelSummary {
  int obstacles = 0;
  std::set<int> kinds;
};

// Everything a layout promises the run: one floor on "Ground", and obstacles whose kind, tag, layer and body
// agree, inside the floor and clear of one another.
LevelSummary CheckLayout(engine::GameObject* level) {
  LevelSummary s;
  int ground = engine::LayerMask::NameToLayer("Ground"), obstacle = engine::LayerMask::NameToLayer("Obstacle");
  engine::Transform* t = level->transform();
  int floors = 0;
  float half = 0;
  struct Spot {
    float x, z, r;
  };
  // Filled first and checked after the loop, because the floor, and with it the limit in half, may
  // come later in child order than some obstacles.
  std::vector<Spot> spots;
  for (int i = 0; i < t->childCount(); ++i) {
    engine::GameObject* child = t->GetChild(i)->gameObject();
    auto* ctrl = child->GetComponent<ObstaclesCtrl>();
    // Whatever lacks an ObstaclesCtrl counts as a floor, so a stray helper object under the level
    // fails the name check and the floor count.
    if (!ctrl) {
      ++floors;
      EXPECT_EQ(child->name(), "Floor");
      EXPECT_EQ(child->layer(), ground);
      EXPECT_TRUE(child->GetComponent<engine::Collider>());
      // The x scale is read as the full width and serves for z too, so the floor must be square
      // and centred on the level: a scale of 40 allows -20 to 20.
      half = child->transform()->localScale().x / 2;
      continue;
    }
    ++s.obstacles;
    s.kinds.insert(ctrl->_index);
    EXPECT_EQ(classic::PathData::GetEatArrIndexByTag(child->tag()), ctrl->_index) << child->name();
    EXPECT_EQ(child->layer(), obstacle) << child->name();
    auto* body = child->GetComponent<engine::Rigidbody>();
    EXPECT_TRUE(body && body->isKinematic()) << child->name();
    auto* box = child->GetComponent<engine::BoxCollider>();
    EXPECT_TRUE(box) << child->name();
    // EXPECT_TRUE does not leave the function, so a missing box must be skipped before it is
    // dereferenced; the obstacle is still counted.
    if (!box) continue;
    engine::Vector3 c = box->center(), size = box->size(), p = child->transform()->localPosition();
    // Radius of a circle round the pivot that holds the box at any turn about y: the centre's
    // offset plus half the diagonal. A 3 x 4 box offset by (0.3, 0.4) gives 0.5 + 2.5 = 3.
    spots.push_back({p.x, p.z, std::hypot(c.x, c.z) + std::hypot(size.x, size.z) / 2});
  }
  EXPECT_EQ(floors, 1) << level->name();
  for (size_t i = 0; i < spots.size(); ++i) {
    EXPECT_LE(std::abs(spots[i].x) + spots[i].r, half) << level->name() << " item " << i;
    EXPECT_LE(std::abs(spots[i].z) + spots[i].r, half) << level->name() << " item " << i;
    for (size_t j = i + 1; j < spots.size(); ++j) {
      float d = std::hypot(spots[i].x - spots[j].x, spots[i].z - spots[j].z);
      // Circles may touch but not overlap. This is stricter than comparing boxes, so two long
      // items side by side can fail although their boxes are apart.
      EXPECT_GE(d, spots[i].r + spots[j].r) << level->name() << " items " << i << " and " << j;
    }
  }
  return s;
}

TEST_F(ClassicTest, LayoutsGrowRicherAndBringLargerKindsLater) {
  std::vector<LevelSummary> levels;
  for (int n = 0; n <= 12; ++n) {
    SCOPED_TRACE("Level" + std::to_string(n));
    engine::GameObject* level = Spawn("Prefabs/Levels/Level" + std::to_string(n));
    // Stops the test on a missing prefab, because levels is indexed by level number below and a
    // gap would shift the later entries.
    ASSERT_TRUE(level);
    levels.push_back(CheckLayout(level));
    engine::Object::DestroyImmediate(level);
  }
  EXPECT_EQ(levels[0].kinds, (std::set<int>{0, 1}));  // only the smallest kinds at first
  for (size_t n = 1; n < levels.size(); ++n) {
    // Obstacle counts must rise strictly, while the number of kinds may stay level from one layout
    // to the next.
    EXPECT_GT(levels[n].obstacles, levels[n - 1].obstacles) << n;
    EXPECT_GE(levels[n].kinds.size(), levels[n - 1].kinds.size()) << n;
    EXPECT_EQ(levels[n].kinds.count(11), n >= 10 ? 1u : 0u) << n;  // AK only late
  }
  EXPECT_EQ(levels[12].kinds.size(), 12u);
}

// The floor holds obstacles up; once captured (layer "Swallowed", dynamic) they drop through it.
TEST_F(ClassicTest, CapturedObstaclesFallThroughTheFloor) {
  engine::GameObject* level = Spawn("Prefabs/Levels/Level0");
  ASSERT_TRUE(level);
  auto obstacles = level->GetComponentsInChildren<ObstaclesCtrl>();
  ASSERT_GE(obstacles.size(), 2u);
  ObstaclesCtrl* resting = obstacles[0];
  ObstaclesCtrl* captured = obstacles[1];
  // Both bodies become dynamic, so the layer is the only difference set here between the one that
  // rests and the one that falls.
  resting->_rigidbody->SetIsKinematic(false);
  captured->gameObject()->SetLayer(engine::LayerMask::NameToLayer("Swallowed"));
  captured->_rigidbody->SetIsKinematic(false);
  world.advance(1.0);
  // The small negative margin leaves room for the solver to let a resting body sink slightly into
  // the floor.
  EXPECT_GT(resting->transform()->position().y, -0.05f);
  EXPECT_LT(captured->transform()->position().y, -1.0f);
}

// Every skin of the game's HoleSkin table is a state of the skin controller, and every boss controller knows
// the four parameters the boss sets.
TEST(StageContent, ControllersHaveTheSkinStatesAndTheBossParameters) {
  maw::test::TestWorld world;
  auto skins = engine::Resources::Load<engine::AnimatorController>("Animations/HoleSkin");
  ASSERT_TRUE(skins);
  auto table = classic::GameConfigDataBase::GetConfigDatas<classic::HoleSkin>();
  // An empty table would let the loop below pass without checking a single skin.
  ASSERT_FALSE(table.empty());
  for (const auto& skin : table) EXPECT_GE(skins->FindState(engine::AnimatorHash(skin->name)), 0) << skin->name;
  for (int n = 1; n <= 5; ++n) {
    auto boss = engine::Resources::Load<engine::AnimatorController>("Animations/Boss_" + std::to_string(n));
    ASSERT_TRUE(boss) << n;
    for (const char* p : {"velocity", "stop", "die", "attack"})
      EXPECT_GE(boss->FindParameter(engine::AnimatorHash(p)), 0) << n << " " << p;
  }
  // The config cache is static and outlasts this test's world, so it is emptied before another
  // test reads tables.
  classic::GameConfigDataBase::ResetCacheForTests();
}

}  // namespace
}  // namespace classic_test
