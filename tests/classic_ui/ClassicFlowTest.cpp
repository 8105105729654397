#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "ScreenFixture.h"
#include "classic/GameRootCtrl.h"
#include "classic/PlayerControler.h"
#include "engine/rendering/Camera.h"
#include "classic_ui/UI_GameWin_Ctrl.h"
#include "classic_ui/UI_Game_Ctrl.h"
#include "classic_ui/UI_Main_Ctrl.h"
#include "engine/core/Time.h"

namespace {

using classic::SaveData;

// Whole level runs on the game's content through the real screens, as a finger plays them: a press on the field,
// the timer running out, a press held through the over stage, the result screen closed.
class ClassicFlow : public maw::test::ClassicScreenTest {
 protected:
  static constexpr engine::Vector2 kField{540, 960};

  bool StepUntil(const std::function<bool()>& done, double seconds) {
    for (double t = 0; t < seconds && !done(); t += w->frameTime()) w->step();
    return done();
  }
  template <class T>
  T* Live(const char* name) {
    T* s = Screen<T>(name);
    return s && s->gameObject()->activeInHierarchy() ? s : nullptr;
  }
  classic::GameRootCtrl* Root() { return engine::Object::FindObject<classic::GameRootCtrl>(); }

  // From the menu: a tap on the field, then the run until the result screen (the timer ends it; the over stage
  // gets a held finger, the boss stage a held item button).
  classic::UI_GameWin_Ctrl* PlayToResults() {
    TapField();
    if (!Live<classic::UI_Game_Ctrl>("UI_Game")) return nullptr;
    if (!StepUntil([this] { return !common()._isGame; }, 60)) return nullptr;
    auto stage = [this] {
      auto* hud = Live<classic::UI_Game_Ctrl>("UI_Game");
      return hud && hud->Root_Eat && hud->Root_Eat->activeSelf();
    };
    if (!StepUntil(stage, 10)) return nullptr;
    w->step(30);
    engine::Vector2 press = kField;
    if (Root()->_bossRoot->gameObject()->activeSelf()) {
      // The boss walks at the first fire: a press on the first item button.
      engine::Vector3 p = ui()->uicamera->WorldToScreenPoint(
          Live<classic::UI_Game_Ctrl>("UI_Game")->Eats.front()->transform()->position());
      press = {p.x, p.y};
    }
    w->pointerDown(press);
    StepUntil([this] { return Live<classic::UI_GameWin_Ctrl>("UI_GameWin") != nullptr; }, 90);
    w->pointerUp(press);
    w->step();
    return Live<classic::UI_GameWin_Ctrl>("UI_GameWin");
  }
  // The close and the payout, until the menu is back.
  bool CloseResults(classic::UI_GameWin_Ctrl* win) {
    w->advance(0.6);
    Click(win, "Root_Get/Btn_Close");
    return StepUntil([this] { return Live<classic::UI_Main_Ctrl>("UI_Main") != nullptr; }, 10);
  }
  // A tap on the field: the menu gives way to the run.
  void TapField() {
    w->pointerDown(kField);
    w->step();
    w->pointerUp(kField);
    w->step();
  }
  std::string Layout() {
    auto* root = Root();
    return root && root->_curLevel ? root->_curLevel->name() : "";
  }
};

TEST_F(ClassicFlow, TwoLoopsInARowOverATrackAndABossLevel) {
  SaveData s = Player();
  s.GameOverScore = 400;  // level 1's target is banked: this run passes whatever it swallows
  s.Coin = 100;
  BootToMenu(s);
  EXPECT_EQ(Layout(), "Level0(Clone)");

  auto* win = PlayToResults();
  ASSERT_TRUE(win) << "the over stage ends on the result screen";
  EXPECT_EQ(save().OutLevel(), 1) << "passed";
  EXPECT_EQ(Stored().CurLevelModel, 1) << "the next run is a boss run, saved with the result";
  int first = win->outCoinNum;
  ASSERT_TRUE(CloseResults(win));
  EXPECT_EQ(save().Coin(), 100 + first);
  EXPECT_EQ(Stored().Coin, 100 + first);
  EXPECT_EQ(Emitted("overGameEnd"), 1);
  EXPECT_EQ(Emitted("bossGameEnd"), 0);
  EXPECT_EQ(Layout(), "Level1(Clone)");
  EXPECT_TRUE(Root()->_playerRoot->gameObject()->activeSelf());
  EXPECT_FALSE(Root()->_overRoot->gameObject()->activeSelf());

  w->step(30);
  win = PlayToResults();
  ASSERT_TRUE(win) << "the boss stage ends on the result screen too";
  int second = win->outCoinNum;
  ASSERT_TRUE(CloseResults(win));
  EXPECT_EQ(Stored().Coin, 100 + first + second);
  EXPECT_EQ(Emitted("overGameEnd"), 1);
  EXPECT_EQ(Emitted("bossGameEnd"), 1);
  EXPECT_EQ(Stored().gameOverCount, 2);
  EXPECT_FALSE(Root()->_bossRoot->gameObject()->activeSelf());
  EXPECT_TRUE(Root()->_playerRoot->gameObject()->activeSelf());
  EXPECT_EQ(Calls("GameWin").size(), 2u);
}

TEST_F(ClassicFlow, AnUpgradeBoughtOnTheMenuIsUsedInTheNextRun) {
  SaveData s = Player();
  s.Coin = 600;
  BootToMenu(s);
  auto* menu = Live<classic::UI_Main_Ctrl>("UI_Main");
  Click(menu, "Btn_Root/Btn_AddTimerLevel");
  Click(menu, "Btn_Root/Btn_AddSizeLevel");
  EXPECT_EQ(Stored().TimerLevel, 1);
  EXPECT_EQ(Stored().SizeLevel, 1);
  EXPECT_EQ(Stored().Coin, 600 - 150 - 300);
  w->pointerDown(kField);
  w->step();
  w->pointerUp(kField);
  w->step();
  ASSERT_TRUE(Live<classic::UI_Game_Ctrl>("UI_Game"));
  EXPECT_TRUE(common()._isGame);
  EXPECT_FLOAT_EQ(common()._bodySize, 2) << "the size upgrade";
  double started = engine::Time::time();
  ASSERT_TRUE(StepUntil([this] { return !common()._isGame; }, 40));
  EXPECT_NEAR(engine::Time::time() - started, 21, 0.6) << "the time upgrade: 20 + 1 s";
}

TEST_F(ClassicFlow, RestartMidRunRebuildsTheSameLevelFromTheMenu) {
  SaveData s = Player();
  s.GameOverScore = 120;
  BootToMenu(s);
  std::string layout = Layout();
  engine::Ref<engine::GameObject> before = Root()->_curLevel;
  w->pointerDown(kField);
  w->step();
  w->pointerUp(kField);
  w->step();
  auto* hud = Live<classic::UI_Game_Ctrl>("UI_Game");
  ASSERT_TRUE(hud);
  w->advance(3);
  Click(hud, "Btn_Restart");
  w->step();
  EXPECT_EQ(Emitted("gameRestarte"), 1);
  EXPECT_FALSE(common()._isGame);
  EXPECT_TRUE(Live<classic::UI_Main_Ctrl>("UI_Main"));
  EXPECT_FALSE(before) << "a fresh copy of the layout";
  EXPECT_EQ(Layout(), layout);
  EXPECT_FLOAT_EQ(save().GameOverScore(), 120) << "nothing banked";
  w->step(30);
  w->pointerDown(kField);
  w->step();
  w->pointerUp(kField);
  w->step();
  EXPECT_TRUE(Live<classic::UI_Game_Ctrl>("UI_Game")) << "the next press starts the next run";
  EXPECT_EQ(common()._gameTimer, 20);
}

// The app closed on the result screen of a passed Track level: the next run plays the boss and is paid as one.
TEST_F(ClassicFlow, QuitOnTheResultScreenThenTheNextRunEndsItsOwnStage) {
  SaveData s = Player();
  s.GameOverScore = 400;
  BootToMenu(s);
  ASSERT_TRUE(PlayToResults());
  SaveData stored = Stored();
  EXPECT_EQ(stored.CurLevelModel, 1);
  EXPECT_EQ(stored.PreLevelModel, 0) << "left behind by the unpaid result";

  Start(engine::SystemLanguage::ChineseSimplified);  // quit and start again over what was saved
  ads = maw::test::FakeAds::Install();
  Boot();
  ASSERT_TRUE(StepUntilProcedure("Procedure_Meun"));
  w->step(2);
  emitted.clear();
  payloads.clear();
  for (const char* e : {"overGameEnd", "bossGameEnd"})
    classic::EventMgr::Instance()->AddListener(e, classic::event_handler::FromFunction(
                                                      [this](const std::string& n, const std::any&) { emitted.push_back(n); }));
  EXPECT_EQ(Layout(), "Level1(Clone)");
  auto* win = PlayToResults();
  ASSERT_TRUE(win);
  EXPECT_EQ(save().PreLevelModel(), 1) << "the run's own model, from its first frame";
  ASSERT_TRUE(CloseResults(win));
  EXPECT_EQ(emitted, std::vector<std::string>{"bossGameEnd"});
  EXPECT_FALSE(Root()->_bossRoot->gameObject()->activeSelf()) << "the stage that ran is closed";
  EXPECT_TRUE(Root()->_levelRoot->gameObject()->activeSelf());
}

// Each menu opening kills every tween of the game, the hole's time-bar pulse too: a later run still pulses.
TEST_F(ClassicFlow, TheTimeBarStillPulsesAfterTheSecondMenuOpening) {
  BootToMenu();
  TapField();
  Click(Screen<classic::UI_Game_Ctrl>("UI_Game"), "Btn_Restart");
  w->step(2);
  ASSERT_TRUE(Live<classic::UI_Main_Ctrl>("UI_Main")) << "the second menu";
  TapField();
  ASSERT_TRUE(Live<classic::UI_Game_Ctrl>("UI_Game"));
  classic::PlayerControler* hole = Root()->_playerControler.get();
  common()._gameTimer = 7;
  ASSERT_TRUE(StepUntil([this] { return common()._gameTimer == 6; }, 2));
  EXPECT_TRUE(hole->_sequence.IsPlaying()) << "red at 6 s left: the pulse plays";
  float low = 1, high = 0;
  for (int i = 0; i < 30; ++i) {
    w->step();
    low = std::min(low, hole->TimeBar->localScale().x);
    high = std::max(high, hole->TimeBar->localScale().x);
  }
  EXPECT_NEAR(low, 0.5f, 0.02f);
  EXPECT_NEAR(high, 0.6f, 0.02f);
}

// A restart that comes while a stage is shown (the lose screen's close) goes back to the hole and its level,
// with the hole at the size the menu sets, and no sequence refused on the way.
TEST_F(ClassicFlow, ARestartDuringAStageBringsTheHoleBack) {
  for (int model : {0, 1}) {
    SCOPED_TRACE(model);
    SaveData s = Player();
    s.CurLevelModel = model;
    s.SizeLevel = 1;
    BootToMenu(s);
    TapField();
    common()._gameTimer = 1;
    ASSERT_TRUE(StepUntil([this] { return !common()._isGame; }, 2));
    engine::Transform* stage = model == 0 ? Root()->_overRoot.get() : Root()->_bossRoot.get();
    ASSERT_TRUE(StepUntil([stage] { return stage->gameObject()->activeSelf(); }, 5));
    w->logs().Clear();
    auto* lose = dynamic_cast<classic::UI_ctrl*>(ui()->ShowUIView("UI_GameLose"));
    ASSERT_TRUE(lose);
    Click(lose, "Btn_Close");
    w->advance(0.6);
    EXPECT_FALSE(w->logs().Contains("Coroutine not started"));
    ASSERT_TRUE(Live<classic::UI_Main_Ctrl>("UI_Main"));
    EXPECT_TRUE(Root()->_playerRoot->gameObject()->activeSelf());
    EXPECT_TRUE(Root()->_levelRoot->gameObject()->activeSelf());
    EXPECT_FALSE(Root()->_overRoot->gameObject()->activeSelf());
    EXPECT_FALSE(Root()->_bossRoot->gameObject()->activeSelf());
    classic::PlayerControler* hole = Root()->_playerControler.get();
    EXPECT_NEAR(hole->visuals->localScale().x, 2, 1e-4f) << "the size upgrade shows";
    EXPECT_NEAR(hole->_Camera->transform()->localPosition().y, hole->_CameraPosArr[2].y, 1e-3f);
    TapField();
    EXPECT_TRUE(common()._isGame) << "the next run plays on the level";
  }
}

}  // namespace
