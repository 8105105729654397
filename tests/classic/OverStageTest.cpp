#include <gtest/gtest.h>

#include <cmath>

#include "HoleFixture.h"
#include "classic/LevelModel.h"
#include "classic/OverRootCtrl.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/RenderSettings.h"
#include "engine/rendering/Renderer.h"
#include "foundation/EventName.h"

namespace classic_test {
namespace {

using classic::Common;
using classic::EventMgr;
using classic::EventName;
using classic::GameLocalMgr;
using classic::OverRootCtrl;

constexpr engine::Vector2 kCentre{540, 960};

// The over stage of the game's level root, started as the end of a Track run starts it. Fixture target of
// level 0: 100.
class OverStage : public HoleTest {
 protected:
  void Start(float banked, float score, int items = 0, int kinds = 3) {
    GameLocalMgr::Instance().SetGameOverScore(banked);
    Common& c = Common::Instance();
    c._curGameScore = score;
    for (int i = 0; i < items; ++i) c._obstacleArr[static_cast<size_t>(i % kinds)].push_back(1);
    EventMgr::Instance()->Emit(EventName::overGameStart);
    over = root->_overRootCtrl.get();
  }
  // The first touch starts the run.
  void Press() {
    world.pointerDown(kCentre);
    world.step();
  }
  void Tap() {
    Press();
    world.pointerUp(kCentre);
  }
  float PlayerZ() const { return over->_player->localPosition().z; }
  engine::Color Panel(int segment) const {
    return over->_groundRoot->GetChild(segment)->Find("Panel")->gameObject()->GetComponent<engine::Renderer>()->material()->color();
  }
  int LitPanels() const {
    int n = 0;
    for (int k = 1; k <= OverRootCtrl::kPanels; ++k) n += Panel(k + 2) == over->colorArr[static_cast<size_t>(k - 1)];
    return n;
  }

  OverRootCtrl* over = nullptr;
};

TEST_F(OverStage, TheRunGoesFromTheBankedScoreToTheNewTotalInTenSecondsPerTrack) {
  struct Case {
    float banked, score;
    int items;
    float startZ, endZ, runTimer, outTimer;
  } cases[] = {
      {0, 50, 30, 0, 76.5f, 5, 5.0f / 30},   // half the target: 5 s, a shot every 1/6 s
      {90, 10, 4, 137.7f, 153, 1, 0.25f},     // the last tenth: 1 s
      {40, 100, 2, 61.2f, 153, 6, 3},          // past the target: the track's end
      {20, 30, 0, 30.6f, 76.5f, 3, INFINITY},  // no items: no interval is ever reached
      {150, 10, 5, 153, 153, 0, 0},            // banked beyond the target: held at the end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.banked << " + " << c.score);
    Start(c.banked, c.score, c.items);
    EXPECT_NEAR(PlayerZ(), c.startZ, 1e-3f);
    EXPECT_NEAR(over->_camera->transform()->localPosition().z, c.startZ - 20, 1e-3f);
    EXPECT_NEAR(over->runPos.z, c.endZ, 1e-3f);
    EXPECT_NEAR(over->runTimer, c.runTimer, 1e-4f);
    if (std::isinf(c.outTimer))
      EXPECT_TRUE(std::isinf(over->outTimer));
    else
      EXPECT_NEAR(over->outTimer, c.outTimer, 1e-4f);
    EXPECT_TRUE(engine::RenderSettings::fog());
    Common::Instance().initMessage();
    EventMgr::Instance()->Emit(EventName::overGameEnd);
  }
}

TEST_F(OverStage, HalfTheTargetLightsPanelsOneToEightAndBanksTheScore) {
  BusLog bus({EventName::overInputDown, EventName::updateEatShow, EventName::overPanelOver});
  TraceLog trace;
  Start(0, 50, 30, 2);
  world.advance(2);
  EXPECT_EQ(PlayerZ(), 0);  // waits for the first touch
  Tap();
  world.advance(4.9);
  EXPECT_EQ(bus.Count(EventName::overPanelOver), 0);
  world.advance(0.2);
  EXPECT_EQ(bus.Count(EventName::overPanelOver), 1);
  EXPECT_NEAR(PlayerZ(), 76.5f, 1e-3f);
  EXPECT_EQ(over->curIndex, 8);
  EXPECT_EQ(Common::Instance().curIndex, 8);
  EXPECT_EQ(LitPanels(), 8);
  EXPECT_EQ(trace.Plays("AudioClip/Add_Multiple").size(), 8u);
  // Thirty items, a shot slot every 1/6 s, kind by kind: kind 0 first, and the move to kind 1 takes a slot.
  const auto& items = Common::Instance()._obstacleArr;
  EXPECT_TRUE(items[0].empty());
  EXPECT_GE(bus.Count(EventName::updateEatShow), 28);
  EXPECT_EQ(static_cast<size_t>(bus.Count(EventName::updateEatShow)) + items[1].size(), 30u);
  EXPECT_EQ(bus.Count(EventName::overInputDown), 1);
  // Missed: the score is banked a second after the end and the result screen shows.
  world.advance(0.8);
  EXPECT_EQ(GameLocalMgr::Instance().GameOverScore(), 0);
  world.advance(0.3);
  EXPECT_EQ(GameLocalMgr::Instance().GameOverScore(), 50);
  EXPECT_EQ(GameLocalMgr::Instance().OutLevel(), 0);
  EXPECT_FALSE(engine::RenderSettings::fog());
  EXPECT_TRUE(classic::UIMgr::Instance()->GetViewByName("UI_GameWin"));
}

TEST_F(OverStage, ReachingTheTargetOpensTheChestAndPassesTheLevel) {
  BusLog bus({EventName::overPanelOver, EventName::eatDiamond});
  GameLocalMgr::Instance().SetIsNewPlayer(true);
  GameLocalMgr::Instance().SetSizeLevel(2);
  Start(90, 15, 3);
  EXPECT_TRUE(over->_obj_NextObj->GetChild(1)->gameObject()->activeSelf());  // the next level's reward
  EXPECT_FALSE(over->_obj_NextObj->GetChild(0)->gameObject()->activeSelf());
  Press();
  world.advance(1.05);
  ASSERT_EQ(bus.Count(EventName::overPanelOver), 1);
  EXPECT_EQ(over->curIndex, 15);
  // The roll and the camera together (1.5 s), the chest sinks (0.5 s), then the diamond.
  world.advance(1.9);
  EXPECT_EQ(bus.Count(EventName::eatDiamond), 0);
  world.advance(0.2);
  ASSERT_EQ(bus.Count(EventName::eatDiamond), 1);
  EXPECT_NEAR(PlayerZ(), 170, 1e-3f);
  EXPECT_NEAR(over->_obj_Diamond->localPosition().y, -1, 1e-3f);
  EXPECT_TRUE(bus.payloads.back().type() == typeid(engine::Vector2));
  EXPECT_EQ(GameLocalMgr::Instance().OutLevel(), 0);
  world.advance(2.1);
  GameLocalMgr& save = GameLocalMgr::Instance();
  EXPECT_EQ(save.OutLevel(), 1);
  EXPECT_EQ(save.CurLevelModel(), classic::LevelUtils::IndexOf(classic::LevelModel::Boss));
  EXPECT_EQ(save.GameOverScore(), 0);
  EXPECT_EQ(save.SizeLevel(), 0);
  EXPECT_FALSE(save.IsNewPlayer());
  EXPECT_EQ(Common::Instance().curIndex, 15);
  EXPECT_EQ(over->curIndex, 0);  // panels reset for the next level
  EXPECT_EQ(LitPanels(), 0);
  EXPECT_TRUE(classic::UIMgr::Instance()->GetViewByName("UI_GameWin"));
}

TEST_F(OverStage, NoProgressFinishesAtOnceAndABankAtTheTargetPasses) {
  for (float banked : {40.0f, 100.0f}) {
    SCOPED_TRACE(banked);
    BusLog bus({EventName::overPanelOver});
    Start(banked, 0);
    Tap();
    EXPECT_EQ(bus.Count(EventName::overPanelOver), 1);
    world.advance(5);
    EXPECT_EQ(GameLocalMgr::Instance().OutLevel(), banked >= 100 ? 1 : 0);
    GameLocalMgr::Instance().SetOutLevel(0);
    EventMgr::Instance()->Emit(EventName::overGameEnd);
  }
}

TEST_F(OverStage, SteeringStaysWithinFiveUnitsAndLitPanelsStayUntilTheLevelIsPassed) {
  Start(0, 30);
  Press();
  // A long drag to the right: pixels times frame time, held at 5.
  for (int i = 0; i < 40; ++i) {
    world.pointerMove(kCentre + engine::Vector2{40.0f * (i + 1), 0});
    world.step();
  }
  EXPECT_NEAR(over->addPos.x, 5, 1e-5f);
  EXPECT_NEAR(over->_player->localPosition().x, 5, 1e-5f);
  world.pointerUp(kCentre);
  world.advance(5);
  EXPECT_EQ(over->curIndex, 5);
  EXPECT_EQ(GameLocalMgr::Instance().GameOverScore(), 30);
  EventMgr::Instance()->Emit(EventName::overGameEnd);

  // The next over stage of the level keeps panels 1-5, and starts straight (no sideways jump).
  Start(30, 20);
  EXPECT_EQ(LitPanels(), 5);
  EXPECT_EQ(over->addPos.x, 0);
  Tap();
  world.advance(3);
  EXPECT_EQ(over->curIndex, 8);
  EXPECT_EQ(LitPanels(), 8);
}

}  // namespace
}  // namespace classic_test
