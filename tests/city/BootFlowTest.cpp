/*
 * Boots the City scenes in the test world and checks what a visit goes through: menu, level
 * building, a second visit, the other boot scenes and a whole match. Tests act as a player or the
 * game would, by pressing Start or triggering EventCenter events, then step frames and look at the
 * managers and panels. The fixture records traced emissions with their engine time, so tests can
 * also ask how often and when something was announced. Boot has to come before anything that looks
 * up the root or a panel.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "CityFixture.h"
#include "ads/NimbUtils.h"
#include "city/hole/City_PlayerCtrl.h"
#include "city/hole/PlayerBase.h"
#include "city/match/GameRootCtrl.h"
#include "city/ui/UIName.h"
#include "city_boot/GameLanch.h"
#include "city_foundation/EventName.h"
#include "engine/core/EventTrace.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"

namespace {

using maw::test::CityTest;
using namespace City;

// The real City content booted in the headless harness, with every emission of the traced buses recorded.
class CityBoot : public CityTest {
 protected:
  explicit CityBoot(double frameTime = 1.0 / 60.0) : CityTest("", frameTime) {}
  void SetUp() override {
    CityTest::SetUp();
    // Installed after the base SetUp, so whatever is emitted during that is not counted.
    engine::EventTrace::SetSink([this](const std::string& bus, const std::string& event, const nlohmann::json&) {
      events.push_back({bus, event, engine::Time::time()});
    });
  }
  void TearDown() override {
    // The sink is static and holds this, so it must go before the fixture does; otherwise a later
    // emission would write into a destroyed vector.
    engine::EventTrace::SetSink(nullptr);
    CityTest::TearDown();
  }
  // Loads the scene, then gives it two frames to come up. The recorded events are not cleared, so
  // counts add up over several boots in one test.
  void Boot(const char* scene = "cityScenesMain") {
    engine::SceneManager::LoadSceneNow(scene);
    w->step(2);
  }
  int Count(const std::string& bus, const std::string& event) const {
    int n = 0;
    for (auto& e : events) n += e.bus == bus && e.event == event;
    return n;
  }
  // Time of the first such emission, or -1 if there was none.
  double TimeOf(const std::string& bus, const std::string& event) const {
    for (auto& e : events)
      if (e.bus == bus && e.event == event) return e.time;
    return -1;
  }
  GameRootCtrl* Root() const { return engine::Object::FindObject<GameRootCtrl>(); }
  // Needs the menu on screen. The ASSERT returns from this helper only, so the calling test
  // carries on after a failure.
  void PressStart() {
    auto* menu = UIMgr::Inst().GetUI(UIName::MainUI);
    ASSERT_TRUE(menu);
    menu->GetControl<engine::Button>("StartBtn")->Press();
  }

  struct Emission {
    std::string bus, event;
    double time;
  };
  std::vector<Emission> events;
};

TEST_F(CityBoot, TheVisitOpensTheMenuOverALiveLevelWithEveryHolePlacedOnce) {
  Boot();
  EXPECT_EQ(CurrentProcedureName(), "CityProce_MainGame");
  EXPECT_EQ(Count("city", "StartLevel"), 1);
  EXPECT_TRUE(UIMgr::Inst().GetUI(UIName::MainUI));
  EXPECT_FALSE(Common::Inst().isGame);
  EXPECT_TRUE(nimb::NimbUtils::checkCommonIsInit()) << "a visit that starts here has the ads layer";
  GameRootCtrl* root = Root();
  ASSERT_TRUE(root && root->curLevelObj);
  EXPECT_EQ(root->curLevelObj->name(), "CityLevel0(Clone)");

  auto ranking = RankingMgr::Inst().GetRankingByScore();
  ASSERT_EQ(ranking.size(), 8u);
  auto* player = RankingMgr::Inst().GetPlayer();
  ASSERT_TRUE(player);
  EXPECT_EQ(ranking[0], player) << "all at 0 points: the player first";
  engine::Vector3 start = root->playerRootObj->transform()->position();
  bool onAStartPoint = false;
  // Positions are compared exactly: the player must stand on one of the start points, not just
  // near it.
  for (engine::Transform* s : root->startPointsTrans->children()) onAStartPoint |= s->position() == start;
  EXPECT_TRUE(onAStartPoint);
  EXPECT_EQ(root->playerRootObj->transform()->parent(), root->transform());
  std::set<std::string> names;
  // Starts at 1 to skip the player. With the player at x 10, z 20, every other hole must lie
  // within x -5 to 25 and z 20 to 35.
  for (size_t i = 1; i < ranking.size(); ++i) {
    engine::Vector3 d = ranking[i]->transform()->position() - start;
    EXPECT_GE(d.x, -15.0f);
    EXPECT_LE(d.x, 15.0f);
    EXPECT_GE(d.z, 0.0f);
    EXPECT_LE(d.z, 15.0f);
    names.insert(ranking[i]->Name());
  }
  EXPECT_EQ(names.size(), 7u) << "seven different names";
  w->step(30);
  EXPECT_EQ(Count("city", "StartLevel"), 1) << "the menu's start changes no procedure";
}

TEST_F(CityBoot, APickedLevelIsBuiltAtOnceWithNewHoles) {
  Boot();
  // A Ref turns false once its object is destroyed, which is how the old level and hole are seen
  // to be gone below.
  engine::Ref<engine::GameObject> oldLevel = Root()->curLevelObj;
  engine::Ref<PlayerBase> oldFirst = RankingMgr::Inst().GetRankingByScore()[1];
  // Set before the event, whose handler picks the level from this value.
  GameDataMgr::Inst().SaveData.levelIndex = 2;
  EventCenter::Inst().EventTrigger(EventName::UpdateLevel);
  EXPECT_EQ(Count("city", "StartLevel"), 2);
  EXPECT_EQ(RankingMgr::Inst().GetRankingByScore().size(), 8u);
  EXPECT_EQ(Root()->curLevelObj->name(), "CityLevel2(Clone)");
  // The new level is there as soon as the event returns; the old objects are checked only after a
  // frame has passed.
  w->step();
  EXPECT_FALSE(oldLevel);
  EXPECT_FALSE(oldFirst);
  EXPECT_EQ(Root()->aiPlayerRootTrans->childCount(), 7);

  GameDataMgr::Inst().SaveData.levelIndex = 99;  // no such level: level 0, the saved value kept
  EventCenter::Inst().EventTrigger(EventName::RestartGame);
  EXPECT_EQ(Root()->curLevelObj->name(), "CityLevel0(Clone)");
  EXPECT_EQ(GameDataMgr::Inst().SaveData.levelIndex, 99);
  EXPECT_TRUE(w->logs().Contains("no level Gulpvale/Levels/CityLevel99"));

  EventCenter::Inst().EventTrigger(EventName::ClearLevel);
  w->step();
  EXPECT_FALSE(Root()->curLevelObj);
  EXPECT_TRUE(RankingMgr::Inst().playerList.empty());
  EXPECT_EQ(Root()->aiPlayerRootTrans->childCount(), 0);
}

TEST_F(CityBoot, ASecondVisitBuildsAFreshMachineOverTheSameServices) {
  Boot();
  Common* common = &Common::Inst();
  engine::AudioSource* music = MusicMgr::Inst().bkMusic.get();
  ASSERT_TRUE(music);
  // Only compared later, never followed, because the second boot replaces this root.
  auto* firstRoot = Root();
  Boot();
  EXPECT_NE(Root(), firstRoot);
  EXPECT_EQ(CurrentProcedureName(), "CityProce_MainGame");
  EXPECT_EQ(Count("city", "StartLevel"), 2);
  EXPECT_EQ(&Common::Inst(), common);
  EXPECT_EQ(MusicMgr::Inst().bkMusic.get(), music);
  EXPECT_EQ(RankingMgr::Inst().GetRankingByScore().size(), 8u);
  // A listener left by the first root would make this 2, and one StartLevel would then be handled
  // twice.
  EXPECT_EQ(EventCenter::Inst().ListenerCounts().at(EventName::StartLevel), 1) << "the first root left";
}

TEST_F(CityBoot, BothOtherBootsLoadTheCityRecordAndTheChooserShowsItsPanel) {
  Boot("sceneChoose");
  EXPECT_TRUE(UIMgr::Inst().GetUI(UIName::GameMainUI));
  EXPECT_NE(Stored("SaveKey"), "");
  // Removed so that the check after the next boot proves sceneMain stores the record itself.
  platform::PlayerPrefs::DeleteKey("SaveKey");
  Boot("sceneMain");
  EXPECT_NE(Stored("SaveKey"), "") << "the classic boot loads and stores the City record too";
}

// Eighth-second frames: the whole pre-match and match run in about a thousand frames.
class CityMatch : public CityBoot {
 protected:
  CityMatch() : CityBoot(0.125) {}
};

TEST_F(CityMatch, StartRunsLoadingCountdownAndTwoMinutesThenTheRanking) {
  Boot();
  PressStart();
  // Taken before any frame runs; the match length below is measured from here.
  double pressed = engine::Time::time();
  w->step();
  EXPECT_TRUE(UIMgr::Inst().GetUI(UIName::GameLoadingUI));
  EXPECT_FALSE(UIMgr::Inst().GetUI(UIName::MainUI));
  w->advance(8);
  ASSERT_TRUE(Common::Inst().isGame);
  EXPECT_TRUE(UIMgr::Inst().GetUI(UIName::GamingUI));
  EXPECT_TRUE(UIMgr::Inst().GetUI(UIName::JoystickUI));
  EXPECT_EQ(ArrowMgr::Inst().arrowDic.size(), 7u);
  // A swallowed player is revived at once (as after a rewarded video), so the clock ends the match.
  double until = engine::Time::time() + 121;
  // The loop ends about 129 seconds after the press (one frame, 8 seconds, then 121), past the
  // expected end at 127.5.
  while (engine::Time::time() < until) {
    w->step();
    // The isGame test keeps a lose panel from being answered once the match is over.
    if (UIMgr::Inst().GetUI(UIName::GameLoseUI) && Common::Inst().isGame) {
      EventCenter::Inst().EventTrigger(EventName::Revive);
      // Hidden by hand so that the same loss does not trigger another Revive on the next frame.
      UIMgr::Inst().HideUI(UIName::GameLoseUI);
    }
  }
  double over = TimeOf("city", "GameOver");
  ASSERT_GT(over, 0);
  // About 7.5 seconds of loading and countdown plus 120 of play; the tolerance is four frames of
  // an eighth of a second.
  EXPECT_NEAR(over - pressed, 127.5, 0.5);
  EXPECT_FALSE(Common::Inst().isGame);
  EXPECT_TRUE(UIMgr::Inst().GetUI(UIName::LevelRankingUI));
  EXPECT_FALSE(UIMgr::Inst().GetUI(UIName::GamingUI));
  EXPECT_TRUE(ArrowMgr::Inst().arrowDic.empty());
  EXPECT_EQ(Count("city", "StartLevel"), 1);
}

}  // namespace
