/*
 * Plays the boss stage with game events and simulated frames, and checks how a fight runs and what
 * it leaves in the save. A test puts a level and a banked score into the save, starts the stage,
 * fills the item lists and asks for shots by event, as the game's UI does. Shots then fly for real
 * frames, hits lower the boss's bar, and the first outcome decides whether the level is passed or
 * the run's score is banked. The save and the item lists are shared singletons, so they must be
 * set before the event that reads them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "HoleFixture.h"
#include "classic/BossCtrl.h"
#include "classic/BulletFireCtrl.h"
#include "classic/FireInfo.h"
#include "classic/LevelModel.h"
#include "classic/LevelResult.h"
#include "classic/PathData.h"
#include "classic/PlayPayloads.h"
#include "classic/PoolObstaclesCtrl2.h"
#include "engine/physics/BoxCollider.h"
#include "engine/rendering/Animator.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/RenderSettings.h"
#include "engine/ui/Slider.h"
#include "foundation/EventName.h"
#include "platform/PlayerPrefs.h"

namespace classic_test {
namespace {

using classic::BossCtrl;
using classic::BulletFireCtrl;
using classic::Common;
using classic::EventMgr;
using classic::EventName;
using classic::FireInfo;
using classic::GameLocalMgr;

// The boss stage of the game's level root, started as the end of a Boss run starts it.
class BossStage : public HoleTest {
 protected:
  // Runs frames until the boss has fallen (at most 3 s: a shot's flight takes about 1.5 s).
  void UntilVictory() {
    // Stops in the very frame of the victory, so a test can look at the state before the delayed
    // result is saved. The time limit keeps a missed shot from looping forever.
    for (double t = 0; t < 3 && !boss->isVictory; t += world.frameTime()) world.step();
    ASSERT_TRUE(boss->isVictory);
  }
  // The save is filled before BossGameStart is emitted, because the boss takes its hit points from
  // it: the level's target less the banked score.
  void Start(int outLevel = 1, float banked = 0) {
    GameLocalMgr& save = GameLocalMgr::Instance();
    save.SetOutLevel(outLevel);
    save.SetGameOverScore(banked);
    save.SetCurLevelModel(classic::LevelUtils::IndexOf(classic::LevelModel::Boss));
    EventMgr::Instance()->Emit(EventName::BossGameStart);
    engine::Transform* stage = root->_bossRoot.get();
    boss = stage->Find("Boss")->gameObject()->GetComponent<BossCtrl>();
    launcher = stage->Find("Launcher")->gameObject()->GetComponent<BulletFireCtrl>();
    world.step();
  }
  // Replaces the list of that kind with n entries, so leftovers from earlier steps don't add up.
  // The kind must be a valid index here, unlike in Fire.
  static void Items(int kind, int n) { Common::Instance()._obstacleArr[static_cast<size_t>(kind)].assign(static_cast<size_t>(n), 1); }
  static size_t Left(int kind) { return Common::Instance()._obstacleArr[static_cast<size_t>(kind)].size(); }
  // Goes through the event and not the launcher, so the kind check and the start of the boss's
  // walk are exercised too.
  static void Fire(int kind) {
    EventMgr::Instance()->Emit(EventName::ClickUIFire, FireInfo(kind, classic::PathData::GetObstacleNameByEatArrIndex(kind)));
  }
  float Hp() const { return boss->bossHpBar->value(); }
  float BossZ() const { return boss->transform()->position().z; }
  // Counts the projectiles found under the launcher. The number falls back to 0 once they have all
  // landed.
  int InFlight() const { return static_cast<int>(launcher->GetComponentsInChildren<classic::PoolObstaclesCtrl2>().size()); }

  BossCtrl* boss = nullptr;
  BulletFireCtrl* launcher = nullptr;
};

TEST_F(BossStage, TheBossStartsWithTheTargetLessTheBankedScoreAndWaitsForTheFirstShot) {
  Common::Instance()._curSkinTrialIndex = 1;  // a trial skin for this run
  Start(1, 50);  // fixture target 200
  auto* figure = root->_bossRoot->Find("Player")->gameObject()->GetComponent<engine::Animator>();
  EXPECT_EQ(figure->GetCurrentStateName(), "Ocean");
  // The bar keeps the full target of 200 as its maximum and starts at 200 - 50 = 150, so banked
  // score shows as damage already done.
  EXPECT_EQ(boss->bossHpBar->maxValue(), 200);
  EXPECT_EQ(Hp(), 150);
  EXPECT_TRUE(root->_bossRoot->gameObject()->activeSelf());
  EXPECT_EQ(boss->currentBoss(), classic::BossEnum::BOSS_1);
  EXPECT_TRUE(root->_bossRoot->Find("Boss/BOSS_1")->gameObject()->activeSelf());
  EXPECT_FALSE(root->_bossRoot->Find("Boss/BOSS_2")->gameObject()->activeSelf());
  // Three seconds without a request leave the boss at its starting depth of 40.
  world.advance(3);
  EXPECT_NEAR(BossZ(), 40, 1e-4f);
  // The first request starts the walk even with nothing to fire.
  Fire(0);
  world.advance(1);
  // At 4 units a second towards the hole, one second takes it from 40 to 36.
  EXPECT_NEAR(BossZ(), 36, 0.1f);
  EXPECT_FLOAT_EQ(boss->bossAnimator->GetFloat("velocity"), -4);
  EXPECT_EQ(boss->bossAnimator->GetCurrentStateName(), "Walk");
  EXPECT_NEAR(boss->transform()->position().y, 0, 1e-4f);
}

TEST_F(BossStage, TheBossReachesTheFireAreaAfterAboutFiveSecondsAndTheHoleAfterAboutNine) {
  Start();
  BusLog bus({EventName::BullectAllFire, EventName::BossGameDefeat, EventName::overPanelOver});
  float startedAt = engine::Time::time();
  std::vector<float> at;
  // One handler serves both events and notes the times in order. Two entries therefore mean that
  // each outcome was announced once, with the fire area first.
  auto handler = classic::event_handler::FromFunction([&](const std::string&, const std::any&) {
    at.push_back(engine::Time::time() - startedAt);
  });
  EventMgr::Instance()->AddListener(EventName::BullectAllFire, handler);
  EventMgr::Instance()->AddListener(EventName::BossGameDefeat, handler);
  // No items are loaded, so this starts the walk without doing damage, and the boss can reach the
  // hole.
  Fire(0);
  world.advance(10);
  // The handler holds references to local variables, so it must be gone from the shared event
  // manager before the test returns.
  EventMgr::Instance()->RemoveListener(EventName::BullectAllFire, handler);
  EventMgr::Instance()->RemoveListener(EventName::BossGameDefeat, handler);
  ASSERT_EQ(at.size(), 2u);
  EXPECT_NEAR(at[0], 4.9f, 0.15f);
  // Walking from 40 to the stop at about 4.5 takes 35.5 / 4 = 8.9 seconds.
  EXPECT_NEAR(at[1], 8.9f, 0.15f);
  EXPECT_EQ(bus.Count(EventName::overPanelOver), 1);
  EXPECT_NEAR(BossZ(), 4.5f, 0.15f);  // stopped at the die area
  EXPECT_EQ(boss->bossAnimator->GetCurrentStateName(), "Attack");
}

TEST_F(BossStage, ABurstFiresUpToFiveOfItsKindAndABadKindIsIgnored) {
  Start();
  Items(0, 3);
  Items(2, 9);
  Fire(0);
  EXPECT_EQ(Left(0), 0u);
  EXPECT_EQ(InFlight(), 3);
  // The list is empty by now, so a second request adds nothing to the three in the air.
  Fire(0);
  EXPECT_EQ(InFlight(), 3);
  Fire(2);
  // Nine items less a full burst of five leave four.
  EXPECT_EQ(Left(2), 4u);
  EXPECT_EQ(launcher->BulletArrIndex, 2);
  // One index below the first kind and one past the last, 11. Both are logged and skipped.
  for (int bad : {-1, 12}) {
    Fire(bad);
    EXPECT_TRUE(world.logs().Contains("no item kind " + std::to_string(bad) + "; ignored"));
  }
  // No frame has run since the first burst, so 3 + 5 are still in the air and the bad requests
  // added none.
  EXPECT_EQ(InFlight(), 8);
}

TEST_F(BossStage, AutomaticFireGoesKindByKindSpendingAFramePerEmptyKind) {
  Start();
  Items(0, 12);
  Items(5, 3);
  std::vector<std::pair<int, size_t>> perFrame;  // (kind being fired, items of it left) after each frame
  EventMgr::Instance()->Emit(EventName::BullectAllFire);
  // The limit of 16 lies just above the 15 frames expected, so fire that doesn't end shows as a
  // mismatch and not as an endless loop.
  for (int f = 0; f < 16 && launcher->isAllFire; ++f) {
    world.step();
    // Both loaded kinds are summed. After the first frame two bursts of five are gone, which
    // leaves 2 + 3 = 5. Kind 5 is reached one frame before its three items are fired.
    perFrame.emplace_back(launcher->eatArrFireIndex, Left(0) + Left(5));
  }
  std::vector<std::pair<int, size_t>> expected = {
      {0, 5}, {0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}, {5, 0},  // 10, then 2 of kind 0; kinds 1-4 empty
      {6, 0}, {7, 0}, {8, 0}, {9, 0}, {10, 0}, {11, 0}, {12, 0}};
  EXPECT_EQ(perFrame, expected);
  EXPECT_FALSE(launcher->isAllFire);
}

TEST_F(BossStage, HitsTakeTheScoreOfTheProjectilesOwnKindAndTheFirstOutcomeIsFinal) {
  Start(2);  // fixture target 300
  BusLog bus({EventName::BossGameVictory, EventName::BossGameDefeat, EventName::overPanelOver});
  // One kind-11 item (80) then a burst of kind 0 (10 each): every projectile keeps its own kind.
  Items(11, 1);
  Items(0, 5);
  Fire(11);
  Fire(0);
  // The launcher already points at kind 0 while the kind-11 shot is in the air. Damage read from
  // the launcher at impact would be 10 for it and not 80.
  EXPECT_EQ(launcher->BulletArrIndex, 0);
  world.advance(2.5);
  EXPECT_EQ(InFlight(), 0);
  EXPECT_EQ(Hp(), 300 - 80 - 5 * 10);
  // The boss reaches the hole; projectiles still on their way may empty the bar but win nothing.
  EventMgr::Instance()->Emit(EventName::BossGameDefeat);
  // Four hits of 80 exceed the 170 points left, so the bar stops at 0 and doesn't go negative.
  // Since the defeat came first, an empty bar brings no victory and no second end panel.
  Items(11, 4);
  Fire(11);
  world.advance(2.5);
  EXPECT_EQ(Hp(), 0);
  EXPECT_EQ(bus.Count(EventName::BossGameVictory), 0);
  EXPECT_EQ(bus.Count(EventName::overPanelOver), 1);
}

TEST_F(BossStage, VictoryPassesTheLevelWithTheNextBossInOneSave) {
  Start(1, 150);  // 50 hit points left
  Common::Instance()._curGameScore = 70;
  // Reads the raw stored text, which can differ from the values the save object already holds in
  // memory.
  auto stored = [] { return platform::PlayerPrefs::GetString(GameLocalMgr::Instance().saveKey(), ""); };
  Items(9, 1);  // fixture kind 9: 60
  Fire(9);
  UntilVictory();
  // The next boss is set in memory at once, while the stored text below still lacks it.
  EXPECT_EQ(GameLocalMgr::Instance().CurBoss(), 1);
  world.advance(2.4);
  // Until the result is saved, nothing stored names the next boss (a quit now loses the victory whole).
  EXPECT_EQ(stored().find("\"CurBoss\":1"), std::string::npos);
  EXPECT_EQ(GameLocalMgr::Instance().OutLevel(), 1);
  // Brings the time since the victory to 2.6 s, past the delay before the result is saved.
  world.advance(0.2);
  GameLocalMgr& save = GameLocalMgr::Instance();
  EXPECT_EQ(save.OutLevel(), 2);
  EXPECT_EQ(save.CurLevelModel(), classic::LevelUtils::IndexOf(classic::LevelModel::Track));
  // A pass clears the banked score: neither the 150 from before nor this run's 70 is carried into
  // the next level.
  EXPECT_EQ(save.GameOverScore(), 0);
  EXPECT_FALSE(save.IsNewPlayer());
  EXPECT_NE(stored().find("\"CurBoss\":1"), std::string::npos);
  EXPECT_NE(stored().find("\"OutLevel\":2"), std::string::npos);
  EXPECT_EQ(Common::Instance().curIndex, 1);
  EXPECT_FALSE(engine::RenderSettings::fog());
  EXPECT_TRUE(classic::UIMgr::Instance()->GetViewByName("UI_GameWin"));
  EXPECT_EQ(boss->bossAnimator->GetCurrentStateName(), "Die");
}

TEST_F(BossStage, DefeatBanksTheRunAfterTheCameraSwingAndKeepsTheBoss) {
  Start(1, 20);
  Common::Instance()._curGameScore = 35;
  GameLocalMgr::Instance().SetTimerLevel(3);
  EventMgr::Instance()->Emit(EventName::BossGameDefeat);
  world.advance(1.4);
  // At 1.4 s the camera is still swinging and the banked score is the old 20.
  EXPECT_EQ(GameLocalMgr::Instance().GameOverScore(), 20);
  world.advance(0.2);
  engine::Transform* cam = root->_bossRoot->Find("Camera");
  EXPECT_NEAR(cam->localPosition().x, 2, 1e-3f);
  // Angles read as 0 to 360, so 325 is a tilt of -35 degrees.
  EXPECT_NEAR(cam->localEulerAngles().z, 325, 0.01f);
  GameLocalMgr& save = GameLocalMgr::Instance();
  // The run's 35 points are added to the 20 banked before, and the next fight starts with 200 - 55
  // = 145 points.
  EXPECT_EQ(save.GameOverScore(), 55);
  EXPECT_EQ(save.OutLevel(), 1);
  EXPECT_EQ(save.CurLevelModel(), classic::LevelUtils::IndexOf(classic::LevelModel::Boss));
  // A defeat keeps the level, the mode, the timer upgrade and the boss, so the player retries the
  // same stage.
  EXPECT_EQ(save.TimerLevel(), 3);
  EXPECT_EQ(save.CurBoss(), 0);
  EXPECT_EQ(Common::Instance().curIndex, 1);
  EXPECT_TRUE(classic::UIMgr::Instance()->GetViewByName("UI_GameWin"));
  // The next stage brings the camera back and the same boss, weakened by the banked score.
  EventMgr::Instance()->Emit(EventName::BossGameEnd);
  EventMgr::Instance()->Emit(EventName::BossGameStart);
  EXPECT_NEAR(cam->localPosition().y, 6.5f, 1e-4f);
  EXPECT_NEAR(cam->localEulerAngles().x, 15, 1e-3f);
  EXPECT_EQ(Hp(), 200 - 55);
}

// Calls the pass step directly, with no stage or boss needed.
TEST_F(ClassicTest, APassFromLevelTwelveOnDrawsTheLayoutBeforeTheSave) {
  struct Case {
    // The level passed, so the new one is one higher: 10 leads to 11 and keeps its layout, while
    // 11 leads to 12 and draws one.
    int from;
    bool drawn;
  } cases[] = {{10, false}, {11, true}, {20, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    GameLocalMgr& save = GameLocalMgr::Instance();
    save.SetOutLevel(c.from);
    save.SetCurLevel(0);
    save.SetPowerLevel(4);
    classic::LevelResult::PassLevel(classic::LevelModel::Boss);
    EXPECT_EQ(save.OutLevel(), c.from + 1);
    EXPECT_EQ(save.PowerLevel(), 0);
    if (c.drawn) {
      // The layout was set to 0 before, so a value from 2 to 11 can't be a leftover. Finding the
      // same number in the stored text shows that it was drawn before the save was written.
      EXPECT_GE(save.CurLevel(), 2);
      EXPECT_LE(save.CurLevel(), 11);
      EXPECT_NE(platform::PlayerPrefs::GetString(save.saveKey(), "").find("\"CurLevel\":" + std::to_string(save.CurLevel())),
                std::string::npos);
    } else {
      EXPECT_EQ(save.CurLevel(), 0);
    }
  }
}

TEST_F(BossStage, BossesPastTheFifthAreDrawnFromAllFive) {
  // Boss indices run from 0 to 4. After 3 comes 4 in order, but after 4 there is no next one, so
  // any of the five may follow.
  for (int saved : {3, 4}) {
    SCOPED_TRACE(saved);
    GameLocalMgr::Instance().SetCurBoss(saved);
    // Leaves 200 - 195 = 5 hit points, so a single kind-0 hit of 10 is enough.
    Start(1, 195);
    Items(0, 1);
    Fire(0);
    UntilVictory();
    int next = GameLocalMgr::Instance().CurBoss();
    if (saved == 3)
      EXPECT_EQ(next, 4);
    else
      EXPECT_TRUE(next >= 0 && next <= 4) << next;
    // Lets the delayed result be saved before the stage is ended, so it doesn't run into the next
    // round of the loop.
    world.advance(2.6);
    EventMgr::Instance()->Emit(EventName::BossGameEnd);
  }
}

TEST_F(BossStage, FireRequestsHitsAndTheFallenBossReadAsEventLogPayloads) {
  // Ten hit points are left and the kind-11 shot takes 80, so one projectile yields one request,
  // one hit and one victory.
  Start(1, 190);
  std::vector<std::string> logged;
  auto handler = classic::event_handler::FromFunction([&](const std::string& e, const std::any& u) {
    nlohmann::json j;
    if (classic::PlayPayloadJson(u, j)) logged.push_back(e + " " + j.dump());  // while the sender is alive
  });
  for (const char* e : {EventName::ClickUIFire, EventName::BullectAttackBoss, EventName::BossGameVictory})
    EventMgr::Instance()->AddListener(e, handler);
  Items(11, 1);
  Fire(11);
  UntilVictory();
  for (const char* e : {EventName::ClickUIFire, EventName::BullectAttackBoss, EventName::BossGameVictory})
    EventMgr::Instance()->RemoveListener(e, handler);
  // Listening after the boss, this handler hears the fatal hit once the victory it caused has gone out.
  EXPECT_EQ(logged, (std::vector<std::string>{
                        R"(clickUIFire {"EatArrIndex":11,"ObstacleName":"Prefabs/Obstacles/Pool_AK"})",
                        R"(bossGameVictory {"boss":"BOSS_1"})", R"(bullectAttackBoss {"EatArrIndex":11})"}));
  // A payload of a type the converter doesn't know returns false and leaves the output as it was.
  nlohmann::json untouched = 5;
  EXPECT_FALSE(classic::PlayPayloadJson(std::string("True"), untouched));
  EXPECT_EQ(untouched, 5);
}

TEST_F(BossStage, TheHitReactionAndTheFireSoundHaveCooldowns) {
  // Created before the stage starts, so no early sound is missed.
  TraceLog trace;
  Start();
  Items(0, 40);
  float t0 = engine::Time::time();
  for (double at : {0.0, 0.5, 1.9, 2.1, 3.0, 4.3, 6.2}) {
    // Waits until an absolute time after t0 rather than for a gap, so rounding to whole frames
    // doesn't add up over the shots.
    world.advance(t0 + at - engine::Time::time());
    Fire(0);
  }
  world.advance(2.0);
  // Turns recorded game times into seconds since t0, to compare them with the schedule above.
  auto rel = [t0](std::vector<float> v) {
    for (float& x : v) x -= t0;
    return v;
  };
  std::vector<float> fire = rel(trace.Plays("AudioClip/fire"));
  // The requests at 0.5 and 1.9 fall within two seconds of the first sound, and the one at 3.0
  // within two seconds of 2.1, so those bursts leave silently.
  ASSERT_EQ(fire.size(), 3u);  // at the first shot, then once 2 s have passed: 2.1 and 4.3
  EXPECT_NEAR(fire[1], 2.1f, 0.05f);
  EXPECT_NEAR(fire[2], 4.3f, 0.05f);
  // The first hits come while the creation cool-down (2 s) runs; then at most one reaction in 3 s.
  std::vector<float> hits = rel(trace.Plays("AudioClip/hitBoss"));
  ASSERT_GE(hits.size(), 2u);
  EXPECT_GE(hits[0], 2.0f - 0.05f);
  // Several projectiles land close together, but two reactions must lie at least three seconds
  // apart; the 0.05 allows for frame rounding.
  for (size_t i = 1; i < hits.size(); ++i) EXPECT_GE(hits[i] - hits[i - 1], 3.0f - 0.05f);
}

}  // namespace
}  // namespace classic_test
