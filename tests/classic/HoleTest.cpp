#include <gtest/gtest.h>

#include <cmath>

#include "HoleFixture.h"
#include "classic/LevelModel.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/rendering/Animator.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Renderer.h"
#include "engine/ui/Text.h"
#include "foundation/EventName.h"

namespace classic_test {
namespace {

using classic::Common;
using classic::EventName;
using classic::GameLocalMgr;
using classic::PlayerControler;

// Capture shows in the layer alone, so it can be checked in the frame it happens, before the
// object has fallen anywhere.
bool Captured(engine::GameObject* o) { return o->layer() == PlayerControler::kCapturedLayer; }

TEST_F(HoleTest, TheCaptureReachesTheHolesRadiusAndTheMagnetsWithinOneFrame) {
  // Distances are to the object's centre, so one slightly outside the radius is still taken when
  // its collider reaches in: 1.1 against radius 1. At size 4 the magnet reaches 4 * 4 = 16, which
  // takes an object at 15.5 and leaves one at 16.8.
  struct Case {
    float bodySize;
    bool magnet;
    float distance;
    bool captured;
  } cases[] = {
      {1, false, 1.1f, true},    // the collider touches the radius-1 sphere
      {1, false, 1.8f, false},
      {1, true, 2.1f, true},     // magnet: 2 up to size 1
      {1, true, 2.8f, false},
      {4, true, 15.5f, true},    // magnet above size 1: size squared
      {4, true, 16.8f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bodySize << (c.magnet ? " magnet " : " ") << c.distance);
    Common::Instance()._bodySize = c.bodySize;
    Common::Instance()._isMagnet = c.magnet;
    engine::GameObject* o = Place("ZiDan", {c.distance, 0, 0});
    StartRun();
    world.step();
    EXPECT_EQ(Captured(o), c.captured);
    EXPECT_EQ(hole->victims.size(), c.captured ? 1u : 0u);
    // The next case expects a victim count of its own, so the run is stopped, the object removed
    // and the hole restarted before it begins.
    Common::Instance()._isGame = false;
    engine::Object::DestroyImmediate(o);
    hole->Restart();
  }
}

// The hole may roam past the floor's edge (nothing stops it): the floor it leaves stays, and the ground round
// it too, so the field never opens onto the void.
TEST_F(HoleTest, TheFloorAndItsGroundStayWhenTheHoleLeavesTheFloor) {
  engine::GameObject* level = Spawn("Prefabs/Levels/Level0");
  engine::Transform* floor = level->transform()->Find("Floor");
  ASSERT_TRUE(floor);
  ASSERT_TRUE(floor->Find("GroundN"));
  float edge = floor->localScale().z / 2;
  StartRun();
  for (float z : {0.0f, edge - 2, edge + 2, edge + 30}) {
    hole->transform()->SetPosition({0, 0, z});
    world.step(3);
  }
  EXPECT_TRUE(floor->gameObject()->activeInHierarchy());
  EXPECT_TRUE(floor->Find("GroundN")->gameObject()->activeInHierarchy());
  EXPECT_NEAR(floor->Find("Slab")->gameObject()->GetComponent<engine::Renderer>()->bounds().max().y, 0, 1e-3f)
      << "the floor's surface is at ground level";
}

TEST_F(HoleTest, AnObstacleTooBigStopsTheScanForThatFrame) {
  // Query order is creation order: the AK found first blocks the small ones near it.
  engine::GameObject* big = Place("AK", {0, 0, -1.2f});
  engine::GameObject* small = Place("ZiDan", {0.5f, 0, 0.5f});
  StartRun();
  // Three frames, to show that the block holds for as long as the big object is in reach and not
  // just in the first scan.
  world.step(3);
  EXPECT_FALSE(Captured(big));
  EXPECT_FALSE(Captured(small));
  // Out of reach, the big one no longer blocks.
  big->transform()->SetPosition({30, 0, 30});
  world.step();
  EXPECT_TRUE(Captured(small));
  // A hole that has grown takes it.
  Common::Instance()._bodySize = 8;
  big->transform()->SetPosition({0, 0, 3});
  world.step();
  EXPECT_TRUE(Captured(big));
}

TEST_F(HoleTest, SwallowsScoreByKindAndTheLastObjectEndsTheRunAsCleared) {
  BusLog bus({EventName::updateGameProgress, EventName::gameOver});
  engine::Ref<engine::GameObject> a = Place("ZiDan", {0.2f, 0, 0});
  engine::Ref<engine::GameObject> b = Place("XueHua", {-0.3f, 0, 0.2f});
  Common::Instance()._bodySize = 2;
  classic::EventMgr::Instance()->Emit(EventName::updateGameBody);  // as the main screen sizes the hole
  // The two placed objects are the whole level, so the second swallow clears it.
  Common::Instance()._levelMaxChild = 2;
  StartRun();
  world.advance(1.5);
  // Both dropped through the opening, scored once each and left the field.
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
  EXPECT_TRUE(hole->victims.empty());
  // The lists are indexed by obstacle kind: ZiDan is kind 0 and XueHua kind 2.
  EXPECT_EQ(Common::Instance()._obstacleArr[0].size(), 1u);
  EXPECT_EQ(Common::Instance()._obstacleArr[2].size(), 1u);
  EXPECT_EQ(hole->outScore, 30);  // fixture kinds: 10 + 20
  EXPECT_EQ(Common::Instance()._levelCurChild, 2);
  ASSERT_EQ(bus.Count(EventName::gameOver), 1);
  // The payload is text, not a bool: "True" for a cleared level, "False" when the run ended
  // otherwise. It is the last one recorded, so the end comes after the final progress event.
  EXPECT_EQ(std::any_cast<std::string>(bus.payloads.back()), "True");
  EXPECT_FALSE(Common::Instance()._isGame);
  EXPECT_EQ(Common::Instance()._curGameScore, 30);
}

TEST_F(HoleTest, ARunEndsOnceAndLateSwallowsOnlyLeaveTheField) {
  BusLog bus({EventName::gameOver, EventName::updateGameProgress});
  engine::Ref<engine::GameObject> late = Place("ZiDan", {0.5f, 0, 0});
  // With a single object in the level, the late swallow would clear it if it still counted, and a
  // second gameOver would show up in the log.
  Common::Instance()._levelMaxChild = 1;
  StartRun();
  world.step();  // captured over the opening, then the time is up before it drops in
  ASSERT_TRUE(Captured(late.get()));
  hole->gameOver("False");
  world.advance(1.0);
  EXPECT_FALSE(late->activeSelf());  // it fell through and left the field...
  // ...without a second end, score, ammunition or progress.
  ASSERT_EQ(bus.Count(EventName::gameOver), 1);
  EXPECT_EQ(std::any_cast<std::string>(bus.payloads.back()), "False");
  EXPECT_EQ(bus.Count(EventName::updateGameProgress), 0);
  EXPECT_EQ(Common::Instance()._curGameScore, 0);
  EXPECT_EQ(Common::Instance()._levelCurChild, 0);
  EXPECT_TRUE(Common::Instance()._obstacleArr[0].empty());
  // A different result does not reopen the finished run: the call is ignored until Restart.
  hole->gameOver("True");
  EXPECT_EQ(bus.Count(EventName::gameOver), 1);
  // The next run may end again.
  hole->Restart();
  StartRun();
  hole->gameOver("False");
  EXPECT_EQ(bus.Count(EventName::gameOver), 2);
}

TEST_F(HoleTest, PowerAddsTenPercentPerLevelAndEverySwallowShowsItsPoints) {
  BusLog bus({EventName::updateGameProgress});
  // Each power level adds a tenth: 10 points at level 3 become 10 * 1.3 = 13, and the same 13 goes
  // into the score, the progress event and the pop-up.
  GameLocalMgr::Instance().SetPowerLevel(3);
  Common::Instance()._levelMaxChild = 10;
  Common::Instance()._bodySize = 3;
  hole->AddScore(10);
  EXPECT_EQ(hole->outScore, 13);
  EXPECT_EQ(std::any_cast<float>(bus.payloads.back()), 13);
  ASSERT_EQ(hole->playerCanvas->childCount(), 1);
  engine::Transform* popup = hole->playerCanvas->GetChild(0);
  EXPECT_EQ(popup->gameObject()->GetComponent<engine::Text>()->text(), "+13");
  EXPECT_NEAR(popup->localScale().x, 1.2f, 1e-5f);  // pop-up size of hole size 3
  world.advance(1.1);
  EXPECT_EQ(hole->playerCanvas->childCount(), 0);
}

TEST_F(HoleTest, GrowthTakesOneStepPerSwallowAndStopsAfterTheLastThreshold) {
  // Fixture thresholds: 0, 100, 300, 700 (cumulative run scores).
  Common::Instance()._levelMaxChild = 100;
  // The scores add up over the steps, as nothing is restarted in between. 50 of the 100 needed
  // turns the ring to 180 degrees. Adding 950 makes 1000, past 300 and 700 too, yet the size goes
  // from 1 to 2 only; two swallows of 1 point then bring sizes 3 and 4. With no threshold left,
  // the last step fills the ring to 360.
  struct Step {
    float add;
    int sizeLevel;
    float bodySize;
    float ring;
  } steps[] = {
      {50, 1, 1, 180},     // half way to 100
      {950, 2, 2, 0},      // far past several thresholds: one step only
      {1, 3, 3, 0},        // the next swallow takes the next one
      {1, 4, 4, 0},
      {1, 4, 4, 360},      // no row left: no more growth, the ring stays full
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.add);
    hole->AddScore(s.add);
    EXPECT_EQ(hole->sizeLevel, s.sizeLevel);
    EXPECT_EQ(Common::Instance()._bodySize, s.bodySize);
    EXPECT_NEAR(hole->imageMat->GetFloat("_Angle"), s.ring, 1e-3f);
  }
  // The size values change at once, but the hole's shape and the camera take time to follow.
  world.advance(0.6);
  // Size 4: triggers, rims and camera follow.
  EXPECT_EQ(hole->detector2->size().x, 12);
  EXPECT_EQ(hole->detector2->size().z, 12);
  // At size 4 this is (2 + 50) * 1.04 = 54.08.
  EXPECT_NEAR(hole->colliders[0]->center().x, (4 * 0.5f + 50) * 1.04f, 1e-3f);
  EXPECT_NEAR(hole->visuals->localScale().x, 4, 1e-5f);
  EXPECT_NEAR(hole->_Camera->transform()->localPosition().y, 54, 1e-4f);
}

TEST_F(HoleTest, TheTimeBarTurnsYellowAndThenRedAndPulses) {
  // A run lasts 20 seconds plus one per timer level. The expected changes fit a half and a third
  // of that: with 20 seconds yellow starts at 10 and red at 6, with 23 yellow starts at 11 and red
  // at 7. The same hole goes through the rows, so the fifth also shows that the pulse stops once
  // the time is no longer short.
  struct Case {
    int timerLevel, secondsLeft;
    engine::Color color;
    bool pulse;
  } cases[] = {
      {0, 11, engine::Color::green(), false}, {0, 10, engine::Color::yellow(), false},
      {0, 7, engine::Color::yellow(), false}, {0, 6, engine::Color::red(), true},
      {3, 12, engine::Color::green(), false}, {3, 11, engine::Color::yellow(), false},
      {3, 8, engine::Color::yellow(), false}, {3, 7, engine::Color::red(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.timerLevel << " " << c.secondsLeft);
    GameLocalMgr::Instance().SetTimerLevel(c.timerLevel);
    Common::Instance()._gameTimer = c.secondsLeft;
    hole->updateGameTimer();
    // Gives the bar time to turn to its new angle. No run is started, so the seconds left must
    // still read the same afterwards.
    world.advance(1.0);
    EXPECT_EQ(hole->TimeBarMat->GetColor("_MainColor"), c.color);
    EXPECT_EQ(hole->_sequence.IsPlaying(), c.pulse);
    // The full run is a full circle: 10 of 20 seconds gives 180 degrees.
    float angle = c.secondsLeft * 360.0f / (20 + c.timerLevel);
    EXPECT_NEAR(hole->TimeBarMat->GetFloat("_Angle"), angle, 0.5f);
    EXPECT_EQ(hole->Text_MaxTime->text(), "0:" + std::string(c.secondsLeft < 10 ? "0" : "") +
                                              std::to_string(c.secondsLeft));
  }
}

// The zoom-out and the bar's fill are timed sequences of the hole's camera and time bar: a new run stops them
// half-way, so neither carries the last run's size or time into it.
TEST_F(HoleTest, ARestartStopsTheZoomAndTheTimeBarHalfWay) {
  hole->AddScore(150);  // past the first threshold: size 2, zooming out
  Common::Instance()._gameTimer = 5;
  hole->updateGameTimer();  // red: the fill eases down, the pulse plays
  world.step(10);
  ASSERT_GT(hole->visuals->localScale().x, 1.1f);
  ASSERT_TRUE(hole->_sequence.IsPlaying());
  Common::Instance()._gameTimer = 20;
  hole->Restart();
  world.advance(1.0);
  EXPECT_NEAR(hole->visuals->localScale().x, 1, 1e-6f);
  EXPECT_NEAR(hole->_Camera->transform()->localPosition().y, 28, 1e-4f);
  EXPECT_EQ(hole->TimeBarMat->GetFloat("_Angle"), 360);
  EXPECT_EQ(hole->TimeBarMat->GetColor("_MainColor"), engine::Color::green());
  EXPECT_FALSE(hole->_sequence.IsPlaying());
  EXPECT_EQ(hole->Text_MaxTime->text(), "0:20");
}

TEST_F(HoleTest, TheClockCountsDownExceptForANewPlayer) {
  // After 2.5 seconds two whole seconds have been taken, 20 - 2 = 18; the started third one does
  // not count yet. For a new player the timer stays at 20.
  for (bool newPlayer : {false, true}) {
    SCOPED_TRACE(newPlayer);
    GameLocalMgr::Instance().SetIsNewPlayer(newPlayer);
    StartRun(20);
    world.advance(2.5);
    EXPECT_EQ(Common::Instance()._gameTimer, newPlayer ? 20 : 18);
  }
}

TEST_F(HoleTest, TheSpaceKeyAddsAHugeSwallowAndTakesThirtySeconds) {
  Common::Instance()._levelMaxChild = 10;
  // Starting from 40 leaves time on the clock after the key takes its 30, so the run does not end
  // here.
  StartRun(40);
  world.key(engine::KeyCode::Space);
  world.step();
  EXPECT_EQ(hole->outScore, 100000);
  EXPECT_EQ(Common::Instance()._gameTimer, 10);
}

TEST_F(HoleTest, TheHoleMovesAtFullSpeedAlongTheStickAndFasterWithTheSpeedPowerUp) {
  for (bool fast : {false, true}) {
    // The position is measured from the origin, so the second pass needs the hole put back;
    // otherwise it would start from where the first one ended.
    hole->Restart();
    Common::Instance()._bodySize = 2;
    Common::Instance()._isaddSpeed = fast;
    // The stick's y axis drives the hole along world z. With the power-up the speed is half as
    // much again: 14 * 1.5 = 21 units in the one second.
    Common::Instance()._joystickPos = {0, 1};
    StartRun();
    world.advance(1.0);
    EXPECT_NEAR(hole->transform()->position().z, fast ? 21 : 14, 0.5f);  // 14 units/s at size 2
    EXPECT_NEAR(hole->transform()->position().x, 0, 1e-4f);
  }
}

TEST_F(HoleTest, TheCameraSwingStartsTheStageOfTheLevelModel) {
  // The stage follows the saved level model: 0 starts the over stage and 1 the boss stage. Model 5
  // belongs to neither, so the camera still swings but no event is sent.
  struct Case {
    int model;
    const char* event;
  } cases[] = {{0, EventName::overGameStart}, {1, EventName::BossGameStart}, {5, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    BusLog bus({EventName::overGameStart, EventName::BossGameStart});
    GameLocalMgr::Instance().SetCurLevelModel(c.model);
    hole->Restart();
    classic::EventMgr::Instance()->Emit(EventName::runCamera);
    // The event must come with the end of the swing, between 1.4 and 1.6 seconds. By then the
    // camera sits at its parent's origin and looks straight down.
    world.advance(1.4);
    EXPECT_TRUE(bus.events.empty());
    world.advance(0.2);
    engine::Transform* cam = hole->_Camera->transform();
    EXPECT_NEAR(cam->localPosition().magnitude(), 0, 1e-4f);
    EXPECT_NEAR(cam->localEulerAngles().x, 90, 0.01f);
    if (c.event) {
      ASSERT_EQ(bus.events.size(), 1u);
      EXPECT_EQ(bus.events[0], c.event);
    } else {
      EXPECT_TRUE(bus.events.empty());
    }
  }
}

TEST_F(HoleTest, TheCameraButtonWidensAndNarrowsTheView) {
  // One event does both directions: each emission switches to the other view, so three in a row
  // give 80, 60 and 80 degrees.
  for (float fov : {80.0f, 60.0f, 80.0f}) {
    classic::EventMgr::Instance()->Emit(EventName::stretchCamera);
    world.advance(0.6);
    EXPECT_NEAR(hole->_Camera->fieldOfView, fov, 1e-3f);
  }
}

TEST_F(HoleTest, PowerUpsShowTheirEffectsAndTheSkinEventPlaysTheSkin) {
  Common::Instance()._isMagnet = true;
  // Setting the flag in Common does not show anything by itself; this event makes the hole bring
  // its effects in line with the flags.
  classic::EventMgr::Instance()->Emit(EventName::updateGameBody);
  EXPECT_TRUE(hole->Effect_Magnet->gameObject()->activeSelf());
  EXPECT_FALSE(hole->Effect_AddSpeed->gameObject()->activeSelf());
  hole->gameOver("False");
  EXPECT_FALSE(hole->Effect_Magnet->gameObject()->activeSelf());

  auto* animator = hole->DirectionRing->gameObject()->GetComponent<engine::Animator>();
  auto* rim = hole->DirectionRing->Find("Skin")->gameObject()->GetComponent<engine::Renderer>();
  // Kept as a value before the change, since the same rim is read again after the new skin is on.
  engine::Color classicRim = rim->material()->color();
  classic::EventMgr::Instance()->Emit(EventName::updateHoleSkin, 1);
  EXPECT_EQ(animator->GetCurrentStateName(), "Ocean");  // fixture skins
  EXPECT_NE(rim->material()->color(), classicRim);
  // The fixture has two skins, so index 7 is out of range: the hole keeps the skin it wears and
  // logs the number.
  classic::EventMgr::Instance()->Emit(EventName::updateHoleSkin, 7);
  EXPECT_EQ(animator->GetCurrentStateName(), "Ocean");
  EXPECT_TRUE(world.logs().Contains("no hole skin 7"));
}

}  // namespace
}  // namespace classic_test
