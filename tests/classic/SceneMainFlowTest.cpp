/*
 * Boots the game's own scene up to the menu, then checks what the level root has built and that it
 * recovers after each end stage. Both tests go through one helper that starts the world, loads the
 * scene and steps frames until the menu's procedure is current. From there they read the root's
 * fields directly, or drive it with start and end events on the bus.
 */
#include <gtest/gtest.h>

#include "classic/Common.h"
#include "classic/GameRootCtrl.h"
#include "classic/PlayerControler.h"
#include "classic_boot/BootFixture.h"
#include "engine/core/Transform.h"
#include "foundation/EventMgr.h"
#include "foundation/EventName.h"

namespace {

using classic::Common;
using classic::GameRootCtrl;

// The real boot of "sceneMain" on the game's content, up to the menu, where the level root takes over.
class SceneMainFlow : public maw::test::BootTest {
 protected:
  SceneMainFlow() : BootTest("") {}
  void SetUp() override {
    BootTest::SetUp();
    Common::ResetForTests();
  }
  void TearDown() override {
    BootTest::TearDown();
    // The world is already gone here, so none of its components can write to the shared state
    // after this reset.
    Common::ResetForTests();
  }

  // Null means either that the menu never came or that no root was found, so callers assert on it
  // first.
  GameRootCtrl* BootToMenu() {
    Start();
    Boot();
    if (!StepUntilProcedure("Procedure_Meun")) return nullptr;
    w->step();  // the level root's first frame
    return engine::Object::FindObject<GameRootCtrl>();
  }
};

TEST_F(SceneMainFlow, TheMenuOpensOnTheSavedLevelsLayout) {
  GameRootCtrl* root = BootToMenu();
  ASSERT_TRUE(root);
  EXPECT_EQ(engine::Object::FindObjects<GameRootCtrl>(true).size(), 1u);
  ASSERT_TRUE(root->_curLevel);
  EXPECT_EQ(root->_curLevel->name(), "Level0(Clone)");
  EXPECT_TRUE(Common::Instance()._canvas) << "the scene's Canvas";
  // One less than the number of children: a layout with 12 of them gives 11.
  EXPECT_EQ(Common::Instance()._levelMaxChild, root->_curLevel->transform()->childCount() - 1);
  EXPECT_TRUE(root->_playerControler);
  EXPECT_TRUE(root->_playerRoot->gameObject()->activeInHierarchy());
  EXPECT_FALSE(root->_overRoot->gameObject()->activeSelf());
  EXPECT_FALSE(root->_bossRoot->gameObject()->activeSelf());
}

TEST_F(SceneMainFlow, AFinishedStageBringsTheHoleBackOnAFreshLayout) {
  GameRootCtrl* root = BootToMenu();
  ASSERT_TRUE(root);
  auto* bus = classic::EventMgr::Instance();
  // The second round starts from the layout the first one left, so the two stages also run back to
  // back on one root.
  for (auto [start, end, stage] : {std::tuple{classic::EventName::overGameStart, classic::EventName::overGameEnd,
                                              &root->_overRoot},
                                   std::tuple{classic::EventName::BossGameStart, classic::EventName::BossGameEnd,
                                              &root->_bossRoot}}) {
    SCOPED_TRACE(start);
    // A Ref tests false once its object is destroyed. This copy therefore shows that the old
    // layout is gone, even after _curLevel points to the new one.
    engine::Ref<engine::GameObject> before = root->_curLevel;
    bus->Emit(start);
    w->step(3);
    EXPECT_TRUE((*stage)->gameObject()->activeSelf());
    EXPECT_FALSE(root->_playerRoot->gameObject()->activeSelf());
    bus->Emit(end);
    w->step();
    EXPECT_FALSE(before);
    ASSERT_TRUE(root->_curLevel);
    EXPECT_TRUE(root->_curLevel->activeInHierarchy());
    EXPECT_TRUE(root->_playerRoot->gameObject()->activeSelf());
    EXPECT_FALSE((*stage)->gameObject()->activeSelf());
  }
}

}  // namespace
