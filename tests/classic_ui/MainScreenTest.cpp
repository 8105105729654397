/*
 * Boots the real menu scene over a prepared save record and checks what the main screen shows,
 * sells, grants and starts. Each test fills a SaveData, passes it to BootToMenu, finds the menu by
 * name and then clicks its buttons or sends pointer input. Results are read from the widgets, the
 * live save, the stored record, the recorded events and the calls made to the fake ads. The record
 * has to be complete before the boot, because the menu's first frame has already run when
 * BootToMenu returns. Parameterised suites cover the prices, the level bar and the City
 * invitation.
 */
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "classic_ui/UI_Main_Ctrl.h"
#include "classic_ui/UI_Shop_Ctrl.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "foundation/ProcedureManager.h"

namespace {

using classic::SaveData;
using classic::UI_Main_Ctrl;
using maw::test::FakeAds;

class MainScreen : public maw::test::ClassicScreenTest {
 protected:
  // Looks the screen up afresh on each call and gives null once the menu has closed; a pointer
  // kept from before a Reopen must be replaced by the one it returns.
  UI_Main_Ctrl* Menu() { return Screen<UI_Main_Ctrl>("UI_Main"); }
};

// Price state of a fresh menu, and what the first press does with it.
struct PriceCase {
  const char* button;
  // Levels count from 0 here while the label counts from 1: timer level 8 reads "LV.9".
  int timer, size, power, coins;
  const char* price;   // "priceNum" on the fresh screen
  bool coin, video;    // "isCoin", "isVideo"
  const char* level;   // "curLevel"
};

class MainPrices : public MainScreen, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(MainPrices, AFreshMenuShowsEachUpgradesCoinPriceOrItsCap) {
  const PriceCase& c = GetParam();
  SaveData s = Player();
  s.TimerLevel = c.timer, s.SizeLevel = c.size, s.PowerLevel = c.power, s.Coin = c.coins;
  BootToMenu(s);
  UI_Main_Ctrl* menu = Menu();
  ASSERT_TRUE(menu);
  std::string b = std::string("Btn_Root/") + c.button;
  EXPECT_EQ(TextAt(menu, b + "/priceNum"), c.price);
  EXPECT_EQ(Shown(menu, b + "/isCoin"), c.coin);
  EXPECT_EQ(Shown(menu, b + "/isVideo"), c.video);
  EXPECT_EQ(TextAt(menu, b + "/curLevel"), c.level);
}

// Coins don't affect a fresh price: with 0 coins the timer still shows 150 and the coin icon, as
// the video is offered only on a later showing. At the cap (9 for timer and power, 4 for size) the
// price reads "MAX" and both icons are hidden.
INSTANTIATE_TEST_SUITE_P(
    Table, MainPrices,
    ::testing::Values(PriceCase{"Btn_AddTimerLevel", 0, 0, 0, 1000, "150", true, false, "LV.1"},
                      PriceCase{"Btn_AddTimerLevel", 0, 0, 0, 0, "150", true, false, "LV.1"},
                      PriceCase{"Btn_AddTimerLevel", 8, 0, 0, 5000, "2400", true, false, "LV.9"},
                      PriceCase{"Btn_AddTimerLevel", 9, 0, 0, 99999, "MAX", false, false, "LV.10"},
                      PriceCase{"Btn_AddSizeLevel", 0, 3, 0, 1499, "1500", true, false, "LV.4"},
                      PriceCase{"Btn_AddSizeLevel", 0, 4, 0, 99999, "MAX", false, false, "LV.5"},
                      PriceCase{"Btn_AddPowerLevel", 0, 0, 0, 199, "200", true, false, "LV.1"},
                      PriceCase{"Btn_AddPowerLevel", 0, 0, 8, 2280, "2280", true, false, "LV.9"},
                      PriceCase{"Btn_AddPowerLevel", 0, 0, 9, 0, "MAX", false, false, "LV.10"}));

TEST_F(MainScreen, BuyingAnUpgradePaysLevelsUpAndSavesAtOnce) {
  SaveData s = Player();
  s.TimerLevel = 8;
  s.Coin = 2500;
  BootToMenu(s);
  UI_Main_Ctrl* menu = Menu();
  Click(menu, "Btn_Root/Btn_AddTimerLevel");
  // Level 8 costs 2400, so 2500 - 2400 leaves 100.
  EXPECT_EQ(save().Coin(), 100) << "PropLevel row 8";
  EXPECT_EQ(save().TimerLevel(), 9);
  SaveData stored = Stored();
  EXPECT_EQ(stored.Coin, 100);
  EXPECT_EQ(stored.TimerLevel, 9);
  EXPECT_EQ(TextAt(menu, "Btn_Root/Btn_AddTimerLevel/priceNum"), "MAX");
  EXPECT_EQ(Messages(menu), std::vector<std::string>{"UI_Tips:时间增加啦！"});
  EXPECT_TRUE(Played("AudioClip/jishiqi"));
  // The run time follows the purchase at once: level 9 plus the base 20 gives 29.
  EXPECT_EQ(common()._gameTimer, 9 + 20);

  // At the cap a press only shows the message; level and coins stay as they were.
  Click(menu, "Btn_Root/Btn_AddTimerLevel");
  EXPECT_EQ(Messages(menu).back(), "UI_Tips:已经是最高等级啦");
  EXPECT_EQ(save().TimerLevel(), 9);
  EXPECT_EQ(save().Coin(), 100);
}

TEST_F(MainScreen, TooFewCoinsFirstSaysSoThenOffersAVideo) {
  SaveData s = Player();
  s.Coin = 50;
  BootToMenu(s);
  UI_Main_Ctrl* menu = Menu();
  const std::string b = "Btn_Root/Btn_AddPowerLevel";
  // 50 coins don't cover the price of 200. This press only reports that and turns the button into
  // a video offer; the ad is requested by the next press.
  Click(menu, b);
  EXPECT_EQ(Messages(menu), std::vector<std::string>{"UI_BgTips:金币不足！"});
  EXPECT_EQ(TextAt(menu, b + "/priceNum"), "+1 LVL");
  EXPECT_TRUE(Shown(menu, b + "/isVideo"));
  EXPECT_FALSE(Shown(menu, b + "/isCoin"));
  EXPECT_TRUE(Calls("showReardVideoAd").empty());

  // A failed video shows the ad's own error text, grants no level and leaves the offer in place
  // for another try.
  ads->Script({{FakeAds::Video::Fail, "no fill"}});
  Click(menu, b);
  EXPECT_EQ(Messages(menu).back(), "UI_Tips:no fill");
  EXPECT_EQ(save().PowerLevel(), 0);

  ads->Script({{FakeAds::Video::Ok}});
  // Cleared so that the log line looked for below can only come from the clicks that follow.
  w->logs().Clear();
  Click(menu, b);
  EXPECT_EQ(save().PowerLevel(), 1);
  EXPECT_EQ(save().Coin(), 50) << "a video pays nothing";
  EXPECT_EQ(Stored().PowerLevel, 1);
  EXPECT_TRUE(Played("AudioClip/PowerUp"));

  // That refresh was the time upgrade's second showing as well: it now offers its video at once.
  EXPECT_EQ(TextAt(menu, "Btn_Root/Btn_AddTimerLevel/priceNum"), "+1 LVL");
  Click(menu, "Btn_Root/Btn_AddTimerLevel");
  EXPECT_TRUE(w->logs().Contains("视频升级时间----"));
  EXPECT_EQ(save().TimerLevel(), 1);
}

TEST_F(MainScreen, TwoVideosAnsweredTogetherStopAtTheCap) {
  SaveData s = Player();
  s.SizeLevel = 3;
  BootToMenu(s);
  UI_Main_Ctrl* menu = Menu();
  Click(menu, "Btn_Root/Btn_AddSizeLevel");  // the coin price said "too few": now the video
  ads->Script({{FakeAds::Video::Later}});
  auto* b = menu->ViewComponent<engine::Button>("Btn_Root/Btn_AddSizeLevel");
  // Pressed directly, because Click would advance 0.25 s and finish the 0.2 s press animation
  // before the second press. Only 0.05 s apart, both presses get through and two videos wait for
  // an answer.
  b->Press();
  w->advance(0.05);
  b->Press();
  w->advance(0.3);
  ASSERT_EQ(ads->waiting(), 2u);
  // The first answer raises the size from 3 to 4, the cap. The level must therefore be checked
  // again when a reward arrives, not just when the video is requested.
  ads->AnswerLater(true);
  ads->AnswerLater(true);
  EXPECT_EQ(save().SizeLevel(), 4) << "the second reward finds the cap";
  EXPECT_EQ(Messages(menu).back(), "UI_Tips:已经是最高等级啦");
}

TEST_F(MainScreen, PowerUpsGrantTheNextRun) {
  SaveData s = Player();
  s.TimerLevel = 2;
  BootToMenu(s);
  UI_Main_Ctrl* menu = Menu();
  Click(menu, "Btn_Duration");
  Click(menu, "Btn_Duration");
  // Each video adds 5, so two give 10, and the run time becomes 10 + 2 + 20 = 32.
  EXPECT_EQ(common()._addTimer, 10);
  EXPECT_EQ(common()._gameTimer, 10 + 2 + 20);
  Click(menu, "Btn_Magnet");
  Click(menu, "Btn_Speed");
  EXPECT_TRUE(common()._isMagnet);
  EXPECT_TRUE(common()._isaddSpeed);
  EXPECT_FALSE(Shown(menu, "Btn_Magnet"));
  EXPECT_FALSE(Shown(menu, "Btn_Speed"));
  EXPECT_TRUE(Shown(menu, "Btn_Duration")) << "extra time may be taken again";
  // Two for the time and one each for magnet and speed: every grant here costs a video.
  EXPECT_EQ(Calls("showReardVideoAd").size(), 4u);
  EXPECT_GE(Emitted("updateGameBody"), 4);
}

// One saved progress state and the bar expected from it.
struct BarCase {
  int outLevel;
  float banked;
  int model;
  const char* nextIcon;
  float fill;
  bool bossSign;
};

class MainBar : public MainScreen, public ::testing::WithParamInterface<BarCase> {};

TEST_P(MainBar, TheLevelBarShowsTheBankedScoreAndTheNextUnlock) {
  const BarCase& c = GetParam();
  SaveData s = Player();
  s.OutLevel = c.outLevel, s.GameOverScore = c.banked, s.CurLevelModel = c.model, s.Coin = 12, s.Diamond = 3;
  BootToMenu(s);
  UI_Main_Ctrl* menu = Menu();
  EXPECT_EQ(TextAt(menu, "Root_Coin/CoinNum"), "12");
  EXPECT_EQ(TextAt(menu, "Root_Diamond/DiamaonNum"), "3");
  EXPECT_EQ(TextAt(menu, "Root_LevelBar/LevelRoot/Text_Level"), std::to_string(c.outLevel));
  EXPECT_EQ(SpriteAt(menu, "Root_LevelBar/next_Icon"), c.nextIcon);
  EXPECT_FLOAT_EQ(menu->ViewComponent<engine::Image>("Root_LevelBar/SliderBar")->fillAmount(), c.fill);
  // The marker travels 500 units centred on zero, from -250 when empty to 250 when full; a fill of
  // 0.25 puts it at -125.
  EXPECT_FLOAT_EQ(menu->View("Root_LevelBar/curScore")->transform()->localPosition().x, c.fill * 500 - 250);
  EXPECT_EQ(Shown(menu, "Root_LevelBar/LevelRoot/BossSign"), c.bossSign);
}

// The fill is the banked score over a target that grows with the level: 100 gives 0.25 at level 0,
// while 850 gives 0.5 at level 3. A score of 99999 is held at 1 instead of running past the bar's
// end.
INSTANTIATE_TEST_SUITE_P(Table, MainBar,
                         ::testing::Values(BarCase{0, 100, 0, "SanDan", 0.25f, false},
                                           BarCase{10, 0, 1, "AK", 0, true},
                                           BarCase{11, 99999, 0, "Diamond", 1, false},
                                           BarCase{3, 850, 7, "ShanGuang", 0.5f, false}));

TEST_F(MainScreen, ButtonsOpenSettingsShopCameraAndCity) {
  BootToMenu();
  Click(Menu(), "Btn_Camera");
  EXPECT_EQ(Emitted("stretchCamera"), 1);
  EXPECT_TRUE(w->logs().Contains("拉伸相机"));
  Click(Menu(), "Btn_Set");
  EXPECT_TRUE(ui()->IsAvtiveUIctrl("UI_Set"));
  w->step();
  EXPECT_EQ(Emitted("updateProperty"), 1) << "the settings screen asks the menu to refresh";
  // Settings opens over the menu and is taken away here; the shop replaces the menu, which is why
  // Menu() is null afterwards.
  ui()->RemoveUIView("UI_Set");

  Click(Menu(), "Btn_Shop");
  w->step();
  EXPECT_FALSE(Menu());
  EXPECT_TRUE(Screen<classic::UI_Shop_Ctrl>("UI_Shop"));
  EXPECT_TRUE(Played("AudioClip/UI_click"));
}

TEST_F(MainScreen, TheCityButtonLoadsTheCityScene) {
  BootToMenu();
  Click(Menu(), "Btn_Gulpvale");
  w->step();
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "cityScenesMain");
}

TEST_F(MainScreen, AFieldPressStartsTheRunAndAPressOnAButtonDoesNot) {
  BootToMenu();
  auto center = engine::Vector2(540, 960);
  // Measured from the top right corner of a 1080 x 1920 screen whose y axis points up. Real
  // pointer input is used instead of Click, since the test is about whether a button or the field
  // receives the press.
  engine::Vector2 set = engine::Vector2(1080 - 95, 1920 - 100);
  w->pointerDown(set);
  w->step();
  w->pointerUp(set);
  w->step();
  EXPECT_EQ(Procedure(), "Procedure_Meun");
  w->pointerDown(center);
  w->step();
  // The run starts on the press itself, before the pointer is released.
  EXPECT_EQ(Procedure(), "Procedure_MainGame");
  w->step();
  EXPECT_TRUE(ui()->IsAvtiveUIctrl("UI_Game"));
  EXPECT_FALSE(ui()->GetViewByName("UI_Main"));
  w->pointerUp(center);
  w->step();

  // After a finished run the menu comes back while the run's procedure is still current.
  ui()->RemoveAllViews();
  ui()->ShowUIView("UI_Main");
  w->step(2);
  w->pointerDown(center);
  w->step(2);
  EXPECT_TRUE(ui()->IsAvtiveUIctrl("UI_Game"));
}

TEST_F(MainScreen, ANewPlayerSeesOnlySettingsAndTheHintAndNoAds) {
  SaveData s = Player();
  s.IsNewPlayer = true;
  BootToMenu(s);
  UI_Main_Ctrl* menu = Menu();
  // Only direct children are compared, and each must be hidden unless it is the settings button.
  for (engine::Transform* child : menu->transform()->children())
    EXPECT_EQ(child->gameObject()->activeSelf(), child->gameObject()->name() == "Btn_Set") << child->gameObject()->name();
  EXPECT_TRUE(ui()->IsAvtiveUIctrl("UI_NewPlayer"));
  EXPECT_TRUE(Calls("showBannerAd").empty());
  EXPECT_TRUE(Calls("showMoreGamesWidget").empty());
  w->pointerDown(engine::Vector2(540, 960));
  w->step();
  EXPECT_EQ(Procedure(), "Procedure_MainGame") << "the hint leaves the middle to the play field";
}

TEST_F(MainScreen, TheMenuAdsAskForTheirPlacesOnTheScreen) {
  // Repeats the steps of BootToMenu by hand, because the interstitial flag has to be set after the
  // fake is installed and before the boot. Record() isn't called on this path, so Emitted and Last
  // would find nothing.
  Start(engine::SystemLanguage::English);
  ads = FakeAds::Install();
  ads->config["isShowInterstitial_Main"] = true;
  platform::PlayerPrefs::SetString("_SaveKey", SaveData::GetJson(Player()));
  Boot();
  ASSERT_TRUE(StepUntilProcedure("Procedure_Meun"));
  w->step();
  // Compares the full list, so an extra call or a changed order fails too.
  EXPECT_EQ(ads->calls, (std::vector<std::string>{"showIntersititialAd 3", "showBannerAd 1",
                                                  "showMoreGamesWidget 0 UI_Main", "showNativeIconAd 0 UI_Main",
                                                  "showPrivacyWidget 0 UI_Main"}));
}

TEST_F(MainScreen, TheSkinTrialOffersASkinNotOwnedForOneRun) {
  SaveData s = Player();
  s.holeLockArr = "True,True,False";  // shorter than the table: the rest are not owned
  s.holeIndex = 1;
  BootToMenu(s);
  UI_Main_Ctrl* menu = Menu();
  ASSERT_TRUE(Shown(menu, "Btn_SkinTrial"));
  // Skins 0 and 1 are owned, so the offer must start at 2.
  EXPECT_GE(menu->SkinTrialIndex, 2);
  EXPECT_EQ(SpriteAt(menu, "Btn_SkinTrial/Icon"),
            common()._holeSkins[static_cast<size_t>(menu->SkinTrialIndex)]->name + "_Icon");
  // Asserted, because Last returns an empty value when nothing was sent and the any_cast below
  // would then throw.
  ASSERT_EQ(Emitted("updateHoleSkin"), 1) << "the owned skin goes back on the hole";
  EXPECT_EQ(std::any_cast<int>(Last("updateHoleSkin")), 1);

  Click(menu, "Btn_SkinTrial");
  EXPECT_TRUE(common()._isSkinTrial);
  EXPECT_EQ(common()._curSkinTrialIndex, menu->SkinTrialIndex);
  EXPECT_EQ(std::any_cast<int>(Last("updateHoleSkin")), menu->SkinTrialIndex);
  EXPECT_FALSE(Shown(menu, "Btn_SkinTrial"));
  // Rebuilding the menu must not bring the offer back, so the trial state has to live outside the
  // screen.
  menu = Reopen<UI_Main_Ctrl>("UI_Main");
  EXPECT_FALSE(Shown(menu, "Btn_SkinTrial")) << "the trial is on until the run begins";
}

TEST_F(MainScreen, DamagedSkinRecordsNeitherCrashNorOfferOwnedSkins) {
  SaveData s = Player();
  // Ninety commas split into nothing but empty fields, which must count as not owned.
  s.holeLockArr = std::string(18 * 5, ',');
  s.holeIndex = 99;
  BootToMenu(s);
  EXPECT_TRUE(Shown(Menu(), "Btn_SkinTrial"));
  EXPECT_EQ(std::any_cast<int>(Last("updateHoleSkin")), 0) << "an index outside the table counts as skin 0";

  std::string all;
  for (int i = 0; i < 18; ++i) all += i ? ",True" : "True";
  // Changes the live save, then reopens the menu, which reads ownership again without a new boot.
  save().SetHoleLockArr(all);
  EXPECT_FALSE(Shown(Reopen<UI_Main_Ctrl>("UI_Main"), "Btn_SkinTrial")) << "every skin owned";
  EXPECT_EQ(std::any_cast<int>(Last("updateHoleSkin")), 0) << "the saved skin is restored all the same";
}

// The City invitation: runs counted since the last one, the step, whether the player once accepted, the day.
struct InviteCase {
  int count, index;
  bool clicked;
  const char* lastDay;
  bool shown;
  int indexAfter, countAfter;
  bool dayWritten;
};

class MainInvitation : public MainScreen, public ::testing::WithParamInterface<InviteCase> {};

TEST_P(MainInvitation, ShowsOnEveryStepthRunAndEndsTheDayAfterTheLastStep) {
  const InviteCase& c = GetParam();
  // Set before the boot, as the menu compares today's date with the last finished day in its first
  // frame.
  platform::SetLocalClockStart({2024, 5, 6, 12, 0, 0});
  SaveData s = Player();
  s.gameOverCount = c.count, s.cityTipIndex = c.index, s.isClickTip = c.clicked, s.preFinishTipDay = c.lastDay;
  BootToMenu(s);
  EXPECT_EQ(ui()->IsAvtiveUIctrl("UI_Gulpvale"), c.shown);
  EXPECT_EQ(save().CityTipIndex(), c.indexAfter);
  EXPECT_EQ(save().GameOverCount(), c.countAfter);
  if (c.dayWritten) {
    EXPECT_EQ(Stored().preFinishTipDay.value_or(""), "2024/05/06 12:00:03") << "after the 3.3 s loading";
    EXPECT_EQ(Stored().cityTipIndex, 0);
  } else {
    // No finished day means the stored one stays exactly as the row gave it.
    EXPECT_EQ(save().PreFinishTipDay().value_or(""), c.lastDay);
  }
}

// At step 1 two runs aren't enough but three are; that showing returns the step to 0 and writes
// the day. Once the player has accepted, a single showing ends the day. A last day equal to today
// blocks the invitation and keeps the count at 4. Steps outside the range still work: 7 ends the
// day like a last step, and -3 moves on to 1 as step 0 does.
INSTANTIATE_TEST_SUITE_P(
    Table, MainInvitation,
    ::testing::Values(InviteCase{4, 0, false, "2024/05/01 09:00:00", true, 1, 0, false},
                      InviteCase{2, 1, false, "2024/05/01 09:00:00", false, 1, 2, false},
                      InviteCase{3, 1, false, "2024/05/01 09:00:00", true, 0, 0, true},
                      InviteCase{0, 0, false, "2024/05/01 09:00:00", false, 0, 0, false},
                      InviteCase{2, 0, true, "2024/05/01 09:00:00", true, 0, 0, true},
                      InviteCase{4, 0, false, "2024/05/06 08:00:00", false, 0, 4, false},
                      InviteCase{4, 7, false, "2024/05/01 09:00:00", true, 0, 0, true},
                      InviteCase{2, -3, false, "2024/05/01 09:00:00", true, 1, 0, false}));

TEST_F(MainScreen, TheFirstFrameResetsTheRunAndStartsThePulse) {
  BootToMenu();
  UI_Main_Ctrl* menu = Menu();
  // Leaves data from a supposed earlier run, which the first frame of the reopened menu has to
  // clear.
  common()._obstacleArr[3] = {1, 1};
  menu = Reopen<UI_Main_Ctrl>("UI_Main");
  EXPECT_TRUE(common()._obstacleArr[3].empty());
  engine::Transform* city = menu->View("Btn_Gulpvale")->transform();
  engine::Transform* line = menu->View("Btn_Root/Btn_AddTimerLevel/tipsIcon/line")->transform();
  w->advance(0.5);
  EXPECT_NEAR(city->localScale().x, 1.2f, 0.02f);
  w->advance(2.1 + 1.4);  // the upgrade hint started at 2.6 s: halfway through its eased turn
  EXPECT_NEAR(line->localEulerAngles().z, 270.0f, 8.0f);
  ui()->RemoveUIView("UI_Main");
  w->step();
  // The count isn't limited to the two tweens sampled above, so one left running by any part of
  // the menu fails here.
  EXPECT_EQ(engine::Tweens::PlayingCount(), 0) << "destruction kills the tweens";
}

}  // namespace
