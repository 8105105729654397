// The countdown, the HUD, the joystick and the lose screen, on eighth-second frames (every time exact).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "ScreensFixture.h"
#include "city/hole/City_PlayerCtrl.h"
#include "city/match/RankingMgr.h"
#include "city_ui/CityLabels.h"
#include "city_ui/GameLoseUI.h"
#include "city_ui/GamingUI.h"
#include "city_ui/GuideUI.h"
#include "city_ui/JoystickUI.h"
#include "city_ui/PanelKit.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace {

using maw::test::FakeAds;
using maw::test::ScreensTest;
using namespace City;

// A frame of 0.125 s is exact in binary floating point, so sums of frames stay exact too and the
// tests can compare times for equality instead of within a tolerance.
class MatchScreens : public ScreensTest {
 protected:
  MatchScreens() : ScreensTest(0.125) {}
  std::vector<PlayerBase*> Holes() { return RankingMgr::Inst().GetRankingByScore(); }

  using Timeline = std::vector<std::pair<double, std::string>>;
  // Each new text of the panel's timer, at its time from `shown`, frame by frame until the panel goes (or
  // `limit` seconds after `shown`).
  template <class Panel>
  Timeline TimerTexts(Panel* panel, double shown, double limit = std::numeric_limits<double>::infinity()) {
    // The panel closes itself when its countdown ends. The Ref then turns false, while the raw
    // pointer would be left dangling, so the loop tests the Ref again after the step and before it
    // reads the text.
    engine::Ref<Panel> ref = panel;
    Timeline seen;
    while (ref && engine::Time::time() < shown + limit) {
      w->step();
      if (!ref) break;
      std::string t = ref->timerTxt->text();
      // Just changes are recorded: a text that stays for eight frames gives one entry, timed at
      // the first of them.
      if (seen.empty() || seen.back().second != t) seen.emplace_back(engine::Time::time() - shown, t);
    }
    return seen;
  }
};

TEST_F(MatchScreens, TheCountdownShowsThreeTwoOneGoAndStartsTheMatchFourSecondsLater) {
  auto* guide = Open<GuideUI>(UIName::GuideUI, UI_Layer::Top);
  EXPECT_EQ(TextAt(guide, "TimerTxt"), "4");
  // Times from its first frame.
  double shown = engine::Time::time() + w->frameTime();
  // The "4" seen on opening is gone by the first frame, so the list starts with "3" at time 0. The
  // limit of 6 s ends the loop should the panel outlive its four seconds.
  Timeline seen = TimerTexts(guide, shown, 6);
  EXPECT_EQ(seen, (Timeline{{0, "3"}, {1, "2"}, {2, "1"}, {3, "Go!"}}));
  // One sound covers the whole countdown here, while the lose screen plays its own at each tick.
  EXPECT_EQ(Sounds("daojishi2"), 1);
  EXPECT_TRUE(Common::Inst().isGame);
  EXPECT_TRUE(IsOpen(UIName::GamingUI));
  EXPECT_FALSE(IsOpen(UIName::GuideUI));
  // The recorded event carries the time it was raised, which places the HUD's opening at exactly
  // four seconds, finer than the IsOpen check after the loop can tell.
  for (const auto& e : events)
    if (e.bus == "city-ui" && e.event == "ShowUI" && e.payload["name"] == "GamingUI") {
      EXPECT_DOUBLE_EQ(e.time - shown, 4.0);
      EXPECT_EQ(e.payload["layer"], "Mid");
    }
}

TEST_F(MatchScreens, TheClockTicksOncePerSecondEndsOnZeroAndSpaceLeavesThreeSeconds) {
  Common::Inst().isGame = true;
  auto* hud = Open<GamingUI>(UIName::GamingUI, UI_Layer::Mid);
  EXPECT_TRUE(IsOpen(UIName::JoystickUI));
  EXPECT_EQ(hud->countDown, 120);
  EXPECT_EQ(TextAt(hud, "ClockImg/TimeTxt"), "2:00");
  EXPECT_EQ(TextAt(hud, "KillBar/KillTxt"), "0");
  w->advance(1);
  EXPECT_EQ(TextAt(hud, "ClockImg/TimeTxt"), "1:59");
  // 101 seconds have now passed in all: 120 - 101 = 19.
  w->advance(100);
  EXPECT_EQ(TextAt(hud, "ClockImg/TimeTxt"), "0:19");
  // Space cuts the remaining time to 3 and does not end the match itself; the clock still ticks
  // down from there.
  w->key(engine::KeyCode::Space);
  EXPECT_EQ(hud->countDown, 3);
  engine::Ref<GamingUI> ref = hud;
  std::string last;
  double over = -1;
  while (ref) {
    // Read before the step, because the step may close the HUD; `last` thus keeps the text of the
    // last frame the HUD lived through.
    last = ref->timeTxt->text();
    w->step();
    if (Count("city", "GameOver") && over < 0) over = engine::Time::time();
  }
  EXPECT_EQ(last, "0:01") << "then the tick that shows 0:00 ends the match";
  EXPECT_FALSE(Common::Inst().isGame);
  EXPECT_TRUE(IsOpen(UIName::LevelRankingUI));
  EXPECT_FALSE(IsOpen(UIName::JoystickUI));
  EXPECT_EQ(Count("city", "GameOver"), 1);
}

TEST_F(MatchScreens, TheHudListsTheTopThreeAndThePlayersOwnPlaceFromFourthToEighth) {
  Boot();
  // Booting may ask for ads as well, so the record is emptied to leave just the HUD's calls for
  // the exact comparison below.
  ads->calls.clear();
  auto* hud = Open<GamingUI>(UIName::GamingUI, UI_Layer::Mid);
  City_PlayerCtrl* player = RankingMgr::Inst().GetPlayer();
  ASSERT_TRUE(player);
  std::vector<PlayerBase*> ai;
  for (PlayerBase* h : Holes())
    if (h != player) ai.push_back(h);
  ASSERT_EQ(ai.size(), 7u);
  for (size_t i = 0; i < ai.size(); ++i) ai[i]->SetSubScore(static_cast<float>(70 - 10 * static_cast<int>(i)));  // 70 .. 10
  // `place` counts from zero. A score of 45 lies below 70, 60 and 50, so three holes are ahead:
  // place 3, shown in the fourth row as "4st-". Places 0 to 2 mark the player's own row among the
  // top three instead, and the fourth row, here a null `tip`, stays hidden.
  struct Case {
    float score;
    int place;
    const char* tip;
  } cases[] = {{80, 0, nullptr}, {55, 2, nullptr}, {45, 3, "4st-"}, {35.5f, 4, "5st-"}, {5, 7, "8st-"}};
  // Set after the HUD opened, so the "9" read further down comes from a refresh through
  // UpdateUIInfo and not from the opening.
  save().coin = 9;
  for (const Case& c : cases) {
    player->SetSubScore(c.score);
    EventCenter::Inst().EventTrigger(EventName::UpdateUIInfo);
    ASSERT_EQ(RankingMgr::Inst().GetPlayerRankIndex(), c.place);
    for (int row = 0; row < 3; ++row) {
      std::string r = "Ranking/Rank" + std::to_string(row + 1);
      PlayerBase* hole = Holes()[static_cast<size_t>(row)];
      EXPECT_EQ(Shown(hud, r + "/IsPlayerImg"), row == c.place) << c.place << " row " << row;
      EXPECT_EQ(TextAt(hud, r + "/NameTxt"), CityLabels::Inst().DisplayName(hole->Name()));
      EXPECT_EQ(TextAt(hud, r + "/ScoreTxt"), City::NumText(hole->SubScore()) + "pts");
      EXPECT_EQ(Find(hud, r + "/NameTxt")->GetComponent<engine::Text>()->color(), hole->NameTxt()->color());
    }
    EXPECT_EQ(Shown(hud, "Ranking/Rank4"), c.tip != nullptr) << c.place;
    if (c.tip) {
      EXPECT_EQ(TextAt(hud, "Ranking/Rank4/RankTip"), c.tip);
      EXPECT_EQ(TextAt(hud, "Ranking/Rank4/NameTxt"), CityLabels::Inst().DisplayName("玩家"));
      EXPECT_EQ(TextAt(hud, "Ranking/Rank4/ScoreTxt"), City::NumText(c.score) + "pts");
    }
  }
  EXPECT_EQ(TextAt(hud, "Ranking/Rank4/ScoreTxt"), "5pts");
  // Whole scores print without decimals ("5pts") and fractions are kept ("35.5pts").
  player->SetSubScore(35.5f);
  EventCenter::Inst().EventTrigger(EventName::UpdateUIInfo);
  EXPECT_EQ(TextAt(hud, "Ranking/Rank4/ScoreTxt"), "35.5pts");
  EXPECT_EQ(TextAt(hud, "CoinBar/CoinTxt"), "9");
  player->kill = 3;
  // The kill count travels with the player passed in the event, so the trigger must name the same
  // argument type as the listener.
  EventCenter::Inst().EventTrigger<City_PlayerCtrl*>(EventName::UpdateKill, player);
  EXPECT_EQ(TextAt(hud, "KillBar/KillTxt"), "3");
  EXPECT_EQ(ads->calls, (std::vector<std::string>{"showBannerAd 11", "showCustomAd 3", "showCustomAd 4"}));
  City::UIMgr::Inst().HideUI(UIName::GamingUI);
  EXPECT_EQ(ads->calls.back(), "hideCustomAd 4");
  w->step();
  // The frame after HideUI has to pass first; by then the closed HUD has taken its listener off,
  // and later kills cannot reach a dead panel.
  EXPECT_EQ(EventCenter::Inst().ListenerCounts()[EventName::UpdateKill], 0);
}

TEST_F(MatchScreens, KeyLSwallowsThePlayerAndTheHomeButtonAbandonsTheMatch) {
  Boot();
  City::UIMgr::Inst().HideAllUI();
  Common::Inst().isGame = true;
  auto* hud = Open<GamingUI>(UIName::GamingUI, UI_Layer::Mid);
  w->key(engine::KeyCode::L);
  EXPECT_TRUE(IsOpen(UIName::GameLoseUI));
  EXPECT_FALSE(RankingMgr::Inst().GetPlayer()->gameObject()->activeSelf());
  // Marks the end of the events so far, so that CityEvents returns just what the press raises.
  size_t from = events.size();
  Press(hud, "HomeBtn");
  EXPECT_EQ(CityEvents(from), std::vector<std::string>{"ClearLevel"});
  // ClearLevel is raised within the press itself, but the scene and the emptied screen table are
  // checked one frame later, once the load has taken effect.
  w->step();
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "sceneMain");
  EXPECT_TRUE(City::UIMgr::Inst().uiDic.empty());
}

// With a radius of 100, a drag to {300, 0} holds the knob at {100, 0}. CanMove also shifts the
// base by the excess, 300 - 100 = 200, while the other two types leave it in place. {30, 40} has
// length 50 and lies inside, so the knob follows it and the direction is {0.6, 0.8}. The zero drag
// has no length to divide by and must give {0, 0}, not NaN.
TEST(Joystick, ADragBeyondTheRadiusHoldsTheKnobOnItAndAZeroDragPointsNowhere) {
  struct Case {
    E_JoystickType type;
    engine::Vector2 p, knob, shift, dir;
  } cases[] = {{E_JoystickType::CanChangePos, {300, 0}, {100, 0}, {0, 0}, {1, 0}},
               {E_JoystickType::CanMove, {300, 0}, {100, 0}, {200, 0}, {1, 0}},
               {E_JoystickType::Normal, {0, -300}, {0, -100}, {0, 0}, {0, -1}},
               {E_JoystickType::CanMove, {30, 40}, {30, 40}, {0, 0}, {0.6f, 0.8f}},
               {E_JoystickType::CanMove, {0, 0}, {0, 0}, {0, 0}, {0, 0}}};
  for (const Case& c : cases) {
    JoystickUI::Follow f = JoystickUI::DragTo(c.p, 100, c.type);
    EXPECT_NEAR(f.knob.x, c.knob.x, 1e-4f);
    EXPECT_NEAR(f.knob.y, c.knob.y, 1e-4f);
    EXPECT_NEAR(f.baseShift.x, c.shift.x, 1e-4f);
    EXPECT_NEAR(f.dir.x, c.dir.x, 1e-5f);
    EXPECT_NEAR(f.dir.y, c.dir.y, 1e-5f);
    EXPECT_FALSE(std::isnan(f.dir.x));
  }
}

TEST_F(MatchScreens, TheJoystickAppearsUnderTheFingerAndReportsTheDirection) {
  auto* stick = Open<JoystickUI>(UIName::JoystickUI);
  w->step();
  EXPECT_EQ(stick->maxL, 180);
  EXPECT_FALSE(stick->imgBk->gameObject()->activeSelf());
  // The finger's position counts from a corner and the base's from the centre: x 540 becomes 0 and
  // y 600 becomes 600 - 960 = -360.
  w->pointerDown({540, 600});
  w->step();
  EXPECT_TRUE(stick->imgBk->gameObject()->activeSelf());
  engine::Vector2 base = engine::RectTransform::Of(stick->imgBk->transform())->anchoredPosition();
  EXPECT_NEAR(base.x, 0, 0.1f);
  EXPECT_NEAR(base.y, -360, 0.1f);
  w->pointerMove({700, 600});
  w->step();
  // Now 300 to the right of the press, beyond the radius of 180, so the knob stops at 180. The
  // move before it, 160, was still inside.
  w->pointerMove({840, 600});
  w->step();
  engine::Vector2 knob = engine::RectTransform::Of(stick->imgControl->transform())->anchoredPosition();
  EXPECT_NEAR(knob.x, 180, 0.01f);
  EXPECT_NEAR(knob.y, 0, 0.01f);
  w->pointerUp({840, 600});
  w->step();
  EXPECT_FALSE(stick->imgBk->gameObject()->activeSelf());
  std::vector<nlohmann::json> dirs;
  for (const auto& e : events)
    if (e.event == "CheckDir") dirs.push_back(e.payload);
  ASSERT_GE(dirs.size(), 2u);
  // The last two reports are the full drag to the right and then the zero direction sent on
  // release, which tells listeners to stop steering.
  EXPECT_EQ(dirs[dirs.size() - 2], nlohmann::json({1, 0}));
  EXPECT_EQ(dirs.back(), nlohmann::json({0, 0}));
}

TEST_F(MatchScreens, TheLoseScreenCountsThreeTwoOneZeroAndEndsTheMatchAfterFourSeconds) {
  Common::Inst().isGame = true;
  auto* lose = Open<GameLoseUI>(UIName::GameLoseUI);
  EXPECT_EQ(TextAt(lose, "PanelImg/TimerBg/TimerTxt"), "4");
  double shown = engine::Time::time() + w->frameTime();
  // No limit is given, so this loop ends just because the panel closes itself.
  Timeline seen = TimerTexts(lose, shown);
  // Strictly more than a second between ticks: 9 frames of an eighth.
  EXPECT_EQ(seen, (Timeline{{0, "3"}, {1.125, "2"}, {2.25, "1"}, {3.375, "0"}}));
  // One sound for each of the four texts, the "3" on the first frame included.
  EXPECT_EQ(Sounds("daojishi"), 4);
  double over = -1;
  for (const auto& e : events)
    if (e.bus == "city" && e.event == "GameOver") over = e.time - shown;
  // The first frame is time 0, so the 32nd comes at 31 * 0.125 = 3.875 s. The "0" that appears at
  // 3.375 is therefore shown for half a second.
  EXPECT_DOUBLE_EQ(over, 3.875) << "the bar of four empties on the 32nd frame";
  EXPECT_FALSE(Common::Inst().isGame);
  EXPECT_TRUE(IsOpen(UIName::LevelRankingUI));
}

// Three answers to the revive video are played through in turn: a failure while the countdown
// runs, a success that comes after the match has ended, and an immediate success.
TEST_F(MatchScreens, ReviveAfterAVideoAndAFailureOrALateAnswerLeaveTheCountdownAlone) {
  Common::Inst().isGame = true;
  ads->Script({{FakeAds::Video::Fail, "激励视频加载失败！"}});
  auto* lose = Open<GameLoseUI>(UIName::GameLoseUI);
  w->step();
  Press(lose, "PanelImg/ReviveBtn");
  auto* tip = City::UIMgr::Inst().GetUI(UIName::TipUI);
  ASSERT_TRUE(tip);
  EXPECT_EQ(tip->transform()->parent(), City::UIMgr::Inst().system.get());
  EXPECT_EQ(TextAt(tip, "TipImg/TipTxt"), "激励视频加载失败！");
  float bar = lose->timerBar->value();
  w->step();
  EXPECT_LT(lose->timerBar->value(), bar) << "the countdown keeps running";

  ads->Script({{FakeAds::Video::Later, ""}});
  Press(lose, "PanelImg/ReviveBtn");
  // Five seconds outlast the bar of four, so the panel is gone while the video is still
  // unanswered.
  w->advance(5);
  EXPECT_FALSE(IsOpen(UIName::GameLoseUI)) << "the match ended first";
  size_t from = events.size();
  // The answer is a success, yet its callback now belongs to a closed panel and must raise
  // nothing.
  ASSERT_TRUE(ads->AnswerLater(true));
  EXPECT_EQ(CityEvents(from), std::vector<std::string>{}) << "no Revive into an ended match";

  // The match that just ended cleared this flag, so it is set again to give the next lose screen a
  // running match.
  Common::Inst().isGame = true;
  ads->Script({{FakeAds::Video::Ok, ""}});
  lose = Open<GameLoseUI>(UIName::GameLoseUI);
  from = events.size();
  Press(lose, "PanelImg/ReviveBtn");
  // The scripted success arrives within the press, so Revive is raised and the panel closed
  // without a frame in between.
  EXPECT_EQ(CityEvents(from), std::vector<std::string>{"Revive"});
  EXPECT_FALSE(IsOpen(UIName::GameLoseUI));
}

}  // namespace
