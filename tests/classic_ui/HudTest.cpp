/*
 * Drives the in-run screen with touches and bus events, then checks what it shows, saves and
 * reports to the ad platform. Most tests open it through StartRun, which boots to the menu on a
 * prepared save and presses the field; that press starts the run and stays down as the joystick's
 * touch, so a test that needs a new press releases it first. Stages are begun by emitting their
 * events, not by playing up to them. Results are read from the screen's views, the shared Common
 * state and the save, both in memory and as stored.
 */
#include <map>

#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "classic/FireInfo.h"
#include "classic_ui/ButtonOnLongPress.h"
#include "classic_ui/UI_Game_Ctrl.h"
#include "classic_ui/UIMgr.h"
#include "classic_ui/UI_Main_Ctrl.h"
#include "engine/math/Vector2.h"
#include "engine/rendering/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/EventName.h"
#include "foundation/ProcedureManager.h"

namespace {

using classic::EventName;
using classic::SaveData;
using classic::UI_Game_Ctrl;
using maw::test::FakeAds;

class Hud : public maw::test::ClassicScreenTest {
 protected:
  // The run begun by a press on the play field at p (held), the HUD's first frame run.
  UI_Game_Ctrl* StartRun(const SaveData& s = Player(), engine::Vector2 p = {400, 700}) {
    // Boots anew on each call, so a screen pointer from an earlier StartRun in the same test must
    // not be used afterwards.
    BootToMenu(s);
    w->pointerDown(p);
    w->step(2);
    return Screen<UI_Game_Ctrl>("UI_Game");
  }
  // std::any does not convert, so the payload must have exactly the type its listener casts to:
  // 100.5f and 100.5 are different payloads, and a text has to be a std::string, not a literal.
  void Emit(const char* name, const std::any& payload = {}) { classic::EventMgr::Instance()->Emit(name, payload); }
  static float X(classic::UI_ctrl* s, const std::string& path) {
    return s->View(path)->transform()->localPosition().x;
  }
};

// Opens the run by hand instead of through StartRun, because the listeners must be counted and the
// stale values planted between the menu and the press.
TEST_F(Hud, TheFirstFrameStartsTheRunUnderTheStartingTouch) {
  SaveData s = Player();
  s.CurLevelModel = 1;
  s.PreLevelModel = 0;  // left stale by a result screen that was never closed
  BootToMenu(s);
  const std::vector<std::string> nine{"updateGameProgress", "gameOver",      "overGameStart",
                                      "bossGameStart",      "overInputDown", "updateEatShow",
                                      "overPanelOver",      "eatDiamond",    "clickUIFire"};
  auto listeners = [&nine] {
    std::map<std::string, size_t> n;
    const auto& dic = classic::EventMgr::Instance()->dic;
    // An event without listeners may have no entry at all. It counts as 0, and the const map needs
    // at(), which would throw without the check.
    for (const std::string& e : nine) n[e] = dic.count(e) ? dic.at(e).size() : 0;
    return n;
  };
  auto before = listeners();
  // Leftovers planted on purpose: the checks below prove that the run's first frame clears them.
  common()._isSkinTrial = true;
  common()._addTimer = 15;
  w->pointerDown({400, 700});
  w->step(2);
  UI_Game_Ctrl* hud = Screen<UI_Game_Ctrl>("UI_Game");
  ASSERT_TRUE(hud);
  auto during = listeners();
  // Compared with the count at the menu, since other objects may listen to the same events.
  for (const std::string& e : nine) EXPECT_EQ(during[e], before[e] + 1) << e;
  EXPECT_FALSE(common()._isSkinTrial);
  EXPECT_TRUE(common()._isGame);
  EXPECT_EQ(common()._addTimer, 0);
  EXPECT_EQ(save().PreLevelModel(), 1) << "the run pays by the model it plays";
  for (const char* hidden : {"Mask", "Eat_Diamond", "New_Obstacle", "Root_GameOver", "Tips_Slide", "Root_Eat"})
    EXPECT_FALSE(Shown(hud, hidden)) << hidden;
  EXPECT_TRUE(Shown(hud, "Root_LevelBar/LevelRoot/BossSign"));
  ASSERT_TRUE(Shown(hud, "JoyRoot"));
  EXPECT_TRUE(hud->_isDown);
  auto* rect = engine::RectTransform::Of(hud->JoyRoot->transform());
  // The anchored position counts from the centre of the 1080 x 1920 screen, (540, 960). A press at
  // (400, 700) therefore puts the joystick at (-140, -260).
  EXPECT_NEAR(rect->anchoredPosition().x, 400 - 540, 1);
  EXPECT_NEAR(rect->anchoredPosition().y, 700 - 960, 1);
  EXPECT_EQ(Calls("GameStart"), std::vector<std::string>{"GameStart 0"});
  EXPECT_EQ(Calls("showCustomAd"), (std::vector<std::string>{"showCustomAd 1", "showCustomAd 2"}));
  EXPECT_EQ(Calls("showBannerAd").back(), "showBannerAd 4");

  w->pointerUp({400, 700});
  w->step();
  EXPECT_FALSE(hud->_isDown);
  EXPECT_FALSE(Shown(hud, "JoyRoot"));
  ui()->RemoveAllViews();
  // The frame lets the removed screen be torn down, which is when its listeners and ads are
  // expected to go.
  w->step();
  EXPECT_EQ(Calls("hideCustomAd"), (std::vector<std::string>{"hideCustomAd 1", "hideCustomAd 2"}));
  EXPECT_EQ(listeners(), before) << "the HUD removes the nine listeners it added";
}

TEST_F(Hud, OnlyPressesOffTheButtonsMoveTheJoystick) {
  UI_Game_Ctrl* hud = StartRun();
  w->pointerUp({400, 700});
  w->step();
  // A point on a button, 100 from the right edge and 440 from the top: (980, 1480), with y counted
  // upwards.
  engine::Vector2 camera(1080 - 100, 1920 - 440);
  w->pointerDown(camera);
  w->step();
  EXPECT_FALSE(hud->_isDown);
  EXPECT_FALSE(Shown(hud, "JoyRoot"));
  w->pointerMove({700, 300});
  w->step();
  EXPECT_FALSE(Shown(hud, "JoyRoot")) << "the drag of a press on a button is not steering";
  w->pointerUp({700, 300});
  w->step();
  // The same spot that was ignored during the drag now works, because this press began there and
  // not on a button.
  w->pointerDown({700, 300});
  w->step();
  EXPECT_TRUE(hud->_isDown);
  EXPECT_NEAR(engine::RectTransform::Of(hud->JoyRoot->transform())->anchoredPosition().x, 700 - 540, 1);

  // Cleared before the release, so the release goes unread and _isDown keeps its old value.
  common()._isGame = false;
  w->pointerUp({700, 300});
  w->step();
  EXPECT_TRUE(hud->_isDown) << "the HUD reads no input once the run is over";
}

TEST_F(Hud, TheJoystickSteersTheHoleWhileThePressLasts) {
  UI_Game_Ctrl* hud = StartRun(Player(), {400, 700});
  ASSERT_TRUE(hud->_joystick);
  w->pointerMove({430, 740});
  w->step();
  // The finger moved by (30, 40), a length of 50, so the direction is (30/50, 40/50) = (0.6, 0.8).
  EXPECT_NEAR(common()._joystickPos.x, 0.6f, 1e-3f);
  EXPECT_NEAR(common()._joystickPos.y, 0.8f, 1e-3f);
  w->pointerMove({400, 500});
  w->step();
  // A drag of 200 straight down still gives -1: the hole gets a direction of length one, however
  // far the finger goes.
  EXPECT_NEAR(common()._joystickPos.y, -1, 1e-3f);
  EXPECT_NEAR(hud->View("JoyRoot/Stick")->transform()->localPosition().y, -80, 0.5f) << "the knob stays within 80";
  w->pointerUp({400, 500});
  w->step();
  EXPECT_EQ(common()._joystickPos, (engine::Vector2{0, 0}));
}

TEST_F(Hud, TheCountersFireOnlyInTheBossStage) {
  SaveData s = Player();
  s.OutLevel = 3;
  UI_Game_Ctrl* hud = StartRun(s);
  std::vector<int> kinds;
  classic::EventMgr::Instance()->AddListener(
      EventName::ClickUIFire, classic::event_handler::FromFunction([&](const std::string&, const std::any& u) {
        kinds.push_back(std::any_cast<classic::FireInfo>(u).EatArrIndex);
      }));
  ASSERT_EQ(hud->Eats.size(), 12u);
  auto* fire = hud->Eats[2]->GetComponent<classic::ButtonOnLongPress>();
  ASSERT_TRUE(fire) << "added at creation";
  Emit(EventName::BossGameStart);
  w->step();
  EXPECT_TRUE(fire->enabled());
  // Taken once the stage has shown the buttons. The pointer works in screen pixels, so the world
  // position has to go through the UI camera.
  engine::Vector3 at = hud->Eats[2]->transform()->position();
  engine::Vector3 screen = ui()->uicamera->WorldToScreenPoint(at);
  // The touch that began the run is still down; only after its release can a new press land on the
  // button.
  w->pointerUp({400, 700});
  w->step();
  w->pointerDown({screen.x, screen.y});
  w->step();
  w->pointerUp({screen.x, screen.y});
  w->step();
  ASSERT_FALSE(kinds.empty());
  // The fire names its button by the place in Eats: the third one sends 2. Only the first fire is
  // compared, so repeats do not matter.
  EXPECT_EQ(kinds.front(), 2);
  EXPECT_FALSE(Shown(hud, "Root_Eat/Eat_ZiDan/Finger")) << "the first fire hides the tap hint";
  Emit(EventName::overGameStart);
  EXPECT_FALSE(fire->enabled());
}

TEST_F(Hud, TheLevelBarAddsTheRunToTheBankedScore) {
  SaveData s = Player();
  s.GameOverScore = 100;  // target of level 0: 400
  UI_Game_Ctrl* hud = StartRun(s);
  EXPECT_EQ(TextAt(hud, "Root_LevelBar/curScore/Text_Score"), "100");
  // The banked 100 plus 100.5 gives 200.5, and the bar fills to 200.5 / 400, just over half.
  Emit(EventName::updateGameProgress, 100.5f);
  EXPECT_EQ(TextAt(hud, "Root_LevelBar/curScore/Text_Score"), "200.5");
  EXPECT_FLOAT_EQ(hud->ViewComponent<engine::Image>("Root_LevelBar/SliderBar")->fillAmount(), 200.5f / 400);
  // The payload is the run's total and not an increment: 100 + 900 = 1000, with the earlier 100.5
  // replaced.
  Emit(EventName::updateGameProgress, 900.0f);
  EXPECT_EQ(TextAt(hud, "Root_LevelBar/curScore/Text_Score"), "1000");
  EXPECT_FLOAT_EQ(X(hud, "Root_LevelBar/curScore"), 250);
}

// In the table below countersShown is outLevel + 1. At level 11 all twelve buttons are out, so the
// next icon is the diamond and no new item is announced.
struct UnlockCase {
  int outLevel;
  const char* nextIcon;
  int countersShown;
  bool newItemLine;
};

class HudUnlocks : public Hud, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(HudUnlocks, CountersAndTheNextUnlockFollowTheLevel) {
  const UnlockCase& c = GetParam();
  SaveData s = Player();
  s.OutLevel = c.outLevel;
  s.Diamond = 4;
  UI_Game_Ctrl* hud = StartRun(s);
  EXPECT_EQ(SpriteAt(hud, "Root_LevelBar/next_Icon"), c.nextIcon);
  // A button shows the length of its list, whatever the entries are: three entries read "3". Both
  // lists are set before the event, which is when the numbers are written.
  common()._obstacleArr[0] = {1, 1, 1};
  common()._obstacleArr[11] = {1};
  Emit(EventName::overGameStart);
  int shown = 0;
  for (auto& eat : hud->Eats) shown += eat->activeSelf();
  EXPECT_EQ(shown, c.countersShown);
  EXPECT_EQ(TextAt(hud, "Root_Eat/Eat_ZiDan/num"), "3");
  // Checked for every level: at level 0 this last button is hidden, yet its number is written all
  // the same.
  EXPECT_EQ(TextAt(hud, "Root_Eat/Eat_AK/num"), "1");

  Emit(EventName::eatDiamond, engine::Vector2(30, -200));
  EXPECT_TRUE(Shown(hud, "Eat_Diamond"));
  EXPECT_EQ(Shown(hud, "New_Obstacle"), c.newItemLine);
  EXPECT_EQ(save().Diamond(), 5);
  EXPECT_EQ(Stored().Diamond, 4) << "kept in memory until the next save";
  EXPECT_TRUE(Played("AudioClip/Chimes"));
  engine::Transform* diamond = hud->View("Eat_Diamond")->transform();
  // The diamond starts at the payload's height of -200 and rises by 100, so after 1.1 s it rests
  // at -100 and is hidden.
  EXPECT_FLOAT_EQ(diamond->localPosition().y, -200);
  w->advance(0.5);
  EXPECT_GT(diamond->localPosition().y, -200);
  w->advance(0.6);
  EXPECT_FALSE(Shown(hud, "Eat_Diamond"));
  EXPECT_NEAR(diamond->localPosition().y, -100, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Table, HudUnlocks,
                         ::testing::Values(UnlockCase{0, "SanDan", 1, true}, UnlockCase{10, "AK", 11, true},
                                           UnlockCase{11, "Diamond", 12, false}));

TEST_F(Hud, GameOverSlidesTheBannerThroughThenRunsTheCamera) {
  UI_Game_Ctrl* hud = StartRun();
  // The outcome travels as text, not as a bool: "True" picks the line for a cleared field, "False"
  // the one for time running out.
  Emit(EventName::gameOver, std::string("True"));
  EXPECT_EQ(TextAt(hud, "Root_GameOver/tips"), "全部吞光啦！");
  for (const char* b : {"Btn_Restart", "Btn_Camera", "Btn_Duration", "Btn_Magnet", "Btn_Speed", "JoyRoot"})
    EXPECT_FALSE(Shown(hud, b)) << b;
  EXPECT_TRUE(Shown(hud, "Root_GameOver"));
  // The banner starts one screen width to the left, stands at 0 after 1 s, and is at 1080, one
  // width to the right, when the camera starts.
  EXPECT_FLOAT_EQ(X(hud, "Root_GameOver"), -1080);
  w->advance(0.5);
  EXPECT_NEAR(X(hud, "Root_GameOver"), -540, 20) << "in-out circular: halfway at half time";
  w->advance(0.5);
  EXPECT_NEAR(X(hud, "Root_GameOver"), 0, 1);
  // 1.9 s have passed and the banner is still holding. The next 0.15 s cross the 2 s mark, so the
  // two checks pin the camera's start between 1.9 and 2.05 s.
  w->advance(0.9);
  EXPECT_EQ(Emitted("runCamera"), 0);
  EXPECT_TRUE(Shown(hud, "Root_LevelBar"));
  w->advance(0.15);
  EXPECT_EQ(Emitted("runCamera"), 1);
  EXPECT_FLOAT_EQ(X(hud, "Root_GameOver"), 1080);
  EXPECT_FALSE(Shown(hud, "Root_LevelBar"));

  hud = StartRun();  // a second boot: time ran out
  Emit(EventName::gameOver, std::string("False"));
  EXPECT_EQ(TextAt(hud, "Root_GameOver/tips"), "时间到！");
}

TEST_F(Hud, StageStartsCoverTheCutAndShowTheirHints) {
  UI_Game_Ctrl* hud = StartRun();
  Emit(EventName::BossGameStart);
  EXPECT_TRUE(Shown(hud, "Mask"));
  EXPECT_TRUE(Shown(hud, "Root_Eat"));
  EXPECT_TRUE(Shown(hud, "Root_Eat/Eat_ZiDan/Finger"));
  EXPECT_TRUE(hud->Eats[0]->GetComponent<engine::Button>()->enabled()) << "the counters fire in the boss stage";
  w->advance(0.75);
  // A quadratic ease-out leaves (1 - 0.5) squared = 0.25 at the half of a 1.5 s fade, where a
  // linear one would still be at 0.5.
  EXPECT_NEAR(hud->Mask->color().a, 0.25f, 0.05f) << "eased out";
  w->advance(0.8);
  EXPECT_FALSE(Shown(hud, "Mask"));
  // Sent without a payload: the hint goes away on the event itself, whichever button fired.
  Emit(EventName::ClickUIFire);
  EXPECT_FALSE(Shown(hud, "Root_Eat/Eat_ZiDan/Finger"));
  EXPECT_TRUE(hud->isFingerHide);
  Emit(EventName::overPanelOver);
  EXPECT_FALSE(Shown(hud, "Root_Eat"));

  hud = StartRun();
  w->step();  // the menu's destruction (kill-all) has passed
  Emit(EventName::overGameStart);
  EXPECT_TRUE(Shown(hud, "Tips_Slide"));
  EXPECT_FALSE(Shown(hud, "Root_Eat/Eat_ZiDan/Finger"));
  EXPECT_FALSE(hud->Eats[0]->GetComponent<engine::Button>()->enabled()) << "counters only, no fire";
  w->advance(1.0);
  // The hint swings: it is at 80 after 1 s and almost back at the far left 0.9 s later.
  EXPECT_NEAR(X(hud, "Tips_Slide"), 80, 1);
  w->advance(0.9);
  EXPECT_NEAR(X(hud, "Tips_Slide"), -78.4f, 3);
  Emit(EventName::overInputDown);
  EXPECT_FALSE(Shown(hud, "Tips_Slide"));
}

TEST_F(Hud, PowerUpsAddTimeAgainAndAgainAndMagnetAndSpeedOnce) {
  UI_Game_Ctrl* hud = StartRun();
  int timer = common()._gameTimer;
  Click(hud, "Btn_Duration");
  Click(hud, "Btn_Duration");
  // Each press adds 5 s, and the button stays usable, unlike the magnet's, which disappears after
  // one use.
  EXPECT_EQ(common()._gameTimer, timer + 10);
  Click(hud, "Btn_Magnet");
  EXPECT_TRUE(common()._isMagnet);
  EXPECT_FALSE(Shown(hud, "Btn_Magnet"));
  // The next video is scripted to fail with this text, so the speed must not be granted and the
  // text must reach the player as a tip.
  ads->Script({{FakeAds::Video::Fail, "稍后再试"}});
  Click(hud, "Btn_Speed");
  EXPECT_FALSE(common()._isaddSpeed);
  EXPECT_EQ(Messages(hud), std::vector<std::string>{"UI_Tips:稍后再试"});
}

TEST_F(Hud, RestartGoesBackToTheMenuAndResetsTheLevel) {
  UI_Game_Ctrl* hud = StartRun();
  // Both are switched on first so that the restart has something to clear.
  common()._isMagnet = common()._isaddSpeed = true;
  Click(hud, "Btn_Restart");
  EXPECT_FALSE(common()._isGame);
  EXPECT_FALSE(common()._isMagnet);
  EXPECT_FALSE(common()._isaddSpeed);
  EXPECT_EQ(Emitted("gameRestarte"), 1);
  w->step();
  EXPECT_FALSE(Screen<UI_Game_Ctrl>("UI_Game"));
  EXPECT_TRUE(Screen<classic::UI_Main_Ctrl>("UI_Main"));
  Click(Screen<classic::UI_Main_Ctrl>("UI_Main"), "Btn_Camera");
  EXPECT_EQ(Emitted("stretchCamera"), 1);
}

TEST_F(Hud, ANewPlayerSeesOnlyTheLevelBarAndNoAds) {
  SaveData s = Player();
  s.IsNewPlayer = true;
  UI_Game_Ctrl* hud = StartRun(s);
  // The equality works both ways: the level bar must be shown and every other child hidden,
  // including children added later.
  for (engine::Transform* child : hud->transform()->children())
    EXPECT_EQ(child->gameObject()->activeSelf(), child->gameObject()->name() == "Root_LevelBar")
        << child->gameObject()->name();
  EXPECT_TRUE(Calls("GameStart").empty());
  EXPECT_TRUE(Calls("showCustomAd").empty());
  EXPECT_GE(Emitted("updateGameBody"), 1);
}

TEST_F(Hud, TheScreenOpensOnTheSavedCountersNotTheTemplatesZeros) {
  SaveData s = Player();
  s.Coin = 680;
  s.Diamond = 24;
  s.OutLevel = 3;
  s.GameOverScore = 640;
  BootToMenu(s);
  w->pointerDown({400, 700});
  // The frame that opens the screen draws it once before the screen's own first frame.
  for (int i = 0; i < 3 && !classic::UIMgr::Instance()->GetViewByName("UI_Game"); ++i) w->step();
  auto* hud = classic::UIMgr::Instance()->GetViewByName("UI_Game");
  ASSERT_TRUE(hud);
  EXPECT_EQ(TextAt(hud, "Root_Coin/CoinNum"), "680");
  EXPECT_EQ(TextAt(hud, "Root_Diamond/DiamaonNum"), "24");
  EXPECT_EQ(TextAt(hud, "Root_LevelBar/LevelRoot/Text_Level"), "3");
  EXPECT_EQ(TextAt(hud, "Root_LevelBar/curScore/Text_Score"), "640");
}

TEST_F(Hud, TheClockShowsTheTimeLeftWhileTheRunIsOnInTheRingsColours) {
  UI_Game_Ctrl* hud = StartRun();
  w->step();
  // The run's full time; with no extra time and timer level 0 it is 20. Integer division then
  // makes the cases 20, 10 and 6 s: white, yellow at half, red at a third.
  int full = common()._addTimer + save().TimerLevel() + 20;
  ASSERT_TRUE(Shown(hud, "Root_Clock/Pill"));
  EXPECT_EQ(TextAt(hud, "Root_Clock/Pill/Time"), classic::Common::FloatForTime(static_cast<float>(common()._gameTimer)));
  auto colour = [&] { return hud->ViewComponent<engine::Text>("Root_Clock/Pill/Time")->color(); };
  struct Case {
    int left;
    engine::Color color;
  } cases[] = {{full, engine::Color::white()}, {full / 2, {1.0f, 0.85f, 0.25f, 1}}, {full / 3, {1.0f, 0.35f, 0.35f, 1}}};
  for (const Case& c : cases) {
    // Set directly instead of waiting for the time to run down; the following step redraws the
    // clock from it.
    common()._gameTimer = c.left;
    w->step();
    EXPECT_EQ(TextAt(hud, "Root_Clock/Pill/Time"), classic::Common::FloatForTime(static_cast<float>(c.left)));
    EXPECT_EQ(colour(), c.color) << c.left << " of " << full;
  }
  common()._isGame = false;
  w->step();
  EXPECT_FALSE(Shown(hud, "Root_Clock/Pill")) << "the run is over";
}

}  // namespace
