/*
 * Tests the result screens of a finished run: the coins paid on winning, the swinging arrow that
 * sets the video's multiple, the payout animation and the way back to the menu. The win tests boot
 * to the menu, use OpenWin to set the panel index and coins before the screen is made, click, and
 * run frames until the menu is back. Payment is checked both in the live save data and in the
 * stored copy. Scripted ads let a video succeed, fail or answer later.
 */
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "classic_ui/UI_CoinTween_Ctrl.h"
#include "classic_ui/UI_GameLose_Ctrl.h"
#include "classic_ui/UI_GameWin_Ctrl.h"
#include "classic_ui/UI_Main_Ctrl.h"

namespace {

using classic::SaveData;
using classic::UI_GameWin_Ctrl;
using maw::test::FakeAds;

class WinScreen : public maw::test::ClassicScreenTest {
 protected:
  // The result screen as a finished stage opens it: every screen removed first.
  UI_GameWin_Ctrl* OpenWin(int curIndex, int coins = 1000) {
    // Set before the screen opens, because it shows the amounts for this panel and balance as soon
    // as it is made.
    common().curIndex = curIndex;
    save().SetCoin(coins);
    ui()->RemoveAllViews();
    // Lets the removed screens be destroyed before the new one appears.
    w->step();
    auto* win = dynamic_cast<UI_GameWin_Ctrl*>(ui()->ShowUIView("UI_GameWin"));
    w->step();
    return win;
  }
  // Until the arrow has just reached the position (the video amount then is that position's for 0.5 s).
  void WaitForArrow(UI_GameWin_Ctrl* win, int position) {
    float want = UI_GameWin_Ctrl::kArrowMultiples[static_cast<size_t>(position)];
    // If the arrow is already at the position, first wait until it has left, since an unknown part
    // of that stay is over. The second loop then stops on the frame of arrival. Both loops are
    // bounded, so a stuck arrow makes the test fail instead of hang.
    for (int i = 0; i < 600 && win->arrowsMultiple == want; ++i) w->step();
    for (int i = 0; i < 600 && win->arrowsMultiple != want; ++i) w->step();
  }
  // Until the menu is back (the payout, the fade and the removal of every screen).
  void FinishPayout() {
    // The menu appears only after the payout and the fade, so its presence marks the end. The
    // bound keeps a payout that never ends from hanging the test.
    for (int i = 0; i < 600 && !ui()->GetViewByName("UI_Main"); ++i) w->step();
    w->step();
  }
};

// The run's coins for every panel and the video's for every arrow position: whole coins, shown as paid.
TEST_F(WinScreen, AmountsAreExactForEveryPanelAndArrowPosition) {
  for (int curIndex = 0; curIndex <= 16; ++curIndex) {
    // Panels 1 to 15 multiply 200 by 1.1 to 2.5, written here in whole numbers: panel 1 gives 20 *
    // 11 = 220 and panel 15 gives 20 * 25 = 500. Panels 0 and 16 lie outside the range and give
    // nothing.
    int coins = curIndex >= 1 && curIndex <= 15 ? 20 * (10 + curIndex) : 0;
    EXPECT_EQ(UI_GameWin_Ctrl::RunCoins(curIndex), coins) << curIndex;
    // Doubled multiples keep the expected value free of floating point: 220 coins at position 0
    // make 220 * 3 / 2 = 330.
    const int times2[] = {3, 4, 5, 6};  // twice 1.5, 2, 2.5, 3
    for (int p = 0; p < 4; ++p)
      EXPECT_EQ(UI_GameWin_Ctrl::VideoCoins(coins, UI_GameWin_Ctrl::kArrowMultiples[p]), coins * times2[p] / 2)
          << curIndex << " at " << p;
  }
  // 2.1 and 2.3 have no exact binary form, so a product that is simply cut off can land one coin
  // short.
  EXPECT_EQ(UI_GameWin_Ctrl::RunCoins(11), 420) << "x2.1 of 200, not 419";
  EXPECT_EQ(UI_GameWin_Ctrl::RunCoins(13), 460) << "x2.3 of 200, not 459";
  EXPECT_EQ(UI_GameWin_Ctrl::VideoCoins(420, 2.5f), 1050);
}

TEST_F(WinScreen, ClosingPaysTheShownAmountForEveryPanel) {
  BootToMenu();
  for (int curIndex = 0; curIndex <= 16; ++curIndex) {
    SCOPED_TRACE(curIndex);
    UI_GameWin_Ctrl* win = OpenWin(curIndex);
    ASSERT_TRUE(win);
    int coins = UI_GameWin_Ctrl::RunCoins(curIndex);
    EXPECT_EQ(TextAt(win, "Root_Get/getCoin/getCoinTMP"), "200");
    EXPECT_EQ(TextAt(win, "Root_Get/getCoin/multipleTMP"),
              "x" + classic::FormatFloatGeneral(UI_GameWin_Ctrl::RunMultiple(curIndex)));
    EXPECT_EQ(TextAt(win, "Root_Get/outCoin/outCoinTMP"), std::to_string(coins));
    Click(win, "Root_Get/Btn_Close");
    FinishPayout();
    // OpenWin puts the balance back to 1000 on each pass, so the sums don't build up over the
    // loop.
    EXPECT_EQ(save().Coin(), 1000 + coins);
    EXPECT_EQ(Stored().Coin, 1000 + coins);
  }
  // Indexes 0 to 16 make 17 runs, and those that paid nothing are counted as well.
  EXPECT_EQ(Stored().gameOverCount, 17);
}

TEST_F(WinScreen, TheArrowSwingsAndTheVideoPaysItsPosition) {
  BootToMenu();
  UI_GameWin_Ctrl* win = OpenWin(1);
  EXPECT_EQ(TextAt(win, "Root_Get/getCoin/multipleTMP"), "x1.1");
  EXPECT_EQ(TextAt(win, "Root_Get/Btn_VideoGet/videoCoinTMP"), "330") << "position 0 (x1.5) before the first leg";
  engine::Transform* arrow = win->arrows->transform();
  std::vector<int> seen;
  w->advance(0.25);  // in the middle of each 0.5 s leg: the position it heads for
  for (int i = 0; i < 7; ++i, w->advance(0.5)) seen.push_back(win->arrowsIndex);
  // The arrow turns round at both ends, 3 and 0, instead of jumping back to the start.
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 2, 1, 0, 1}));
  WaitForArrow(win, 3);
  float z = arrow->localEulerAngles().z;
  // Euler angles come back between 0 and 360, so -80 is read as 280 and has to be brought back
  // below zero before comparing.
  EXPECT_NEAR(z > 180 ? z - 360 : z, -80, 3);
  // Position 3 triples the 220 coins of panel 1.
  EXPECT_EQ(TextAt(win, "Root_Get/Btn_VideoGet/videoCoinTMP"), "660");
  ads->Script({{FakeAds::Video::Later}});
  Click(win, "Root_Get/Btn_VideoGet");
  w->advance(0.4);  // the arrow moves on while the video plays
  // Read just before the answer arrives, because the arrow keeps swinging until then and the
  // payout uses the value of that moment.
  float multiple = win->arrowsMultiple;
  ads->AnswerLater(true);
  EXPECT_EQ(TextAt(win, "Root_Get/getCoin/getCoinTMP"), classic::FormatFloatGeneral(multiple * 200))
      << "the multiple reached when the video ends";
  EXPECT_TRUE(win->isClosing);
  FinishPayout();
  // The multiple applies to the run's 220 coins, while the line checked above shows it applied to
  // the base of 200.
  EXPECT_EQ(save().Coin(), 1000 + UI_GameWin_Ctrl::VideoCoins(220, multiple));
}

TEST_F(WinScreen, AFailedVideoLeavesTheScreenAsItWas) {
  BootToMenu();
  UI_GameWin_Ctrl* win = OpenWin(15);
  ads->Script({{FakeAds::Video::Fail, "激励视频加载失败！"}});
  Click(win, "Root_Get/Btn_VideoGet");
  EXPECT_EQ(Messages(win), std::vector<std::string>{"UI_Tips:激励视频加载失败！"});
  EXPECT_FALSE(win->isClosing);
  // The close button is still there, so the player can close or try the video again.
  EXPECT_TRUE(Shown(win, "Root_Get/Btn_Close"));
  WaitForArrow(win, 0);
  ads->Script({{FakeAds::Video::Ok}});
  Click(win, "Root_Get/Btn_VideoGet");
  FinishPayout();
  // Panel 15 earns 500, and 1.5 times that is 750.
  EXPECT_EQ(save().Coin(), 1000 + 750) << "x2.5, then x1.5 at position 0";
}

// The first close or video success pays; a second click within the press animation, or a video answered after
// the close, changes nothing.
TEST_F(WinScreen, TheRunIsPaidEndedAndCountedOnce) {
  BootToMenu();
  // The previous and current level models differ here, which leads to overGameEnd. The next test
  // makes them equal and gets bossGameEnd.
  save().SetPreLevelModel(0);
  save().SetCurLevelModel(1);
  UI_GameWin_Ctrl* win = OpenWin(5);
  ads->Script({{FakeAds::Video::Later}});
  // This video stays open while the screen is closed, so its success arrives after the run has
  // been paid.
  Click(win, "Root_Get/Btn_VideoGet");
  auto* close = win->ViewComponent<engine::Button>("Root_Get/Btn_Close");
  close->Press();
  w->advance(0.1);
  close->Press();
  w->advance(0.3);
  ads->AnswerLater(true);
  FinishPayout();
  // Panel 5 pays 20 * 15 = 300, once, despite two close presses and a late video.
  EXPECT_EQ(save().Coin(), 1000 + 300);
  EXPECT_EQ(Emitted("overGameEnd"), 1);
  EXPECT_EQ(Emitted("bossGameEnd"), 0);
  EXPECT_EQ(Stored().gameOverCount, 1);
  EXPECT_EQ(Stored().PreLevelModel, 1) << "the next run's model";
  EXPECT_EQ(Calls("GameWin"), std::vector<std::string>{"GameWin 0"});
}

TEST_F(WinScreen, TheCoinsFlyTheCounterCountsThenTheMenuReturns) {
  BootToMenu();
  save().SetPreLevelModel(1);
  save().SetCurLevelModel(1);
  // Panel 10 pays 400 on top of a balance of 50.
  UI_GameWin_Ctrl* win = OpenWin(10, 50);
  EXPECT_EQ(Calls("showBannerAd").back(), "showBannerAd 6");
  EXPECT_EQ(Calls("showCustomAd"), (std::vector<std::string>{"showCustomAd 3", "showCustomAd 4"}));
  Click(win, "Root_Get/Btn_Close");
  for (const char* gone : {"Root_Get/Btn_VideoGet", "Root_Get/Btn_Close", "Root_Get/Root_CoinMultiple"})
    EXPECT_FALSE(Shown(win, gone)) << gone;
  auto* coins = Screen<classic::UI_CoinTween_Ctrl>("UI_CoinTween");
  ASSERT_TRUE(coins);
  EXPECT_EQ(coins->childCount, 12);
  // During the burst every coin stays within 200 of the coin icon.
  engine::Vector3 start = win->View("Root_Get")->transform()->localPosition() +
                          win->View("Root_Get/Icon")->transform()->localPosition();
  w->advance(0.3);
  for (engine::Transform* c : coins->CoinRoot->transform()->children()) {
    EXPECT_LE(std::abs(c->localPosition().x - start.x), 200.01f);
    EXPECT_LE(std::abs(c->localPosition().y - start.y), 200.01f);
  }
  std::vector<std::string> counts;
  for (int i = 0; i < 300 && !win->isPaid; ++i) {
    std::string now = TextAt(win, "Root_Coin/CoinNum");
    // Keeps a value only when it changes, so the list holds the steps of the counter and not one
    // entry per frame.
    if (counts.empty() || counts.back() != now) counts.push_back(now);
    w->step();
  }
  ASSERT_TRUE(win->isPaid);
  EXPECT_FALSE(ui()->GetViewByName("UI_CoinTween")) << "the overlay goes with its last coin";
  // 400 coins in five steps are 80 each, from 50 up to 450.
  EXPECT_EQ(counts, (std::vector<std::string>{"50", "130", "210", "290", "370", "450"}))
      << "five steps of a fifth, each 0.2 s, while the coins fly";
  EXPECT_EQ(TextAt(win, "Root_Coin/CoinNum"), "450");
  EXPECT_EQ(Emitted("bossGameEnd"), 1);
  EXPECT_EQ(Stored().Coin, 450);
  EXPECT_TRUE(Played("AudioClip/Coin"));
  EXPECT_TRUE(Shown(win, "Mask"));
  w->advance(0.4);
  EXPECT_NEAR(win->Mask->color().a, 0.75f, 0.1f);
  // Turns false when the screen is destroyed, which shows that the payout removed it and did not
  // merely hide it.
  engine::Ref<UI_GameWin_Ctrl> screen = win;
  FinishPayout();
  EXPECT_FALSE(screen);
  EXPECT_TRUE(ui()->IsAvtiveUIctrl("UI_Main"));
  EXPECT_EQ(ui()->uiDic.size(), 1u);
  EXPECT_EQ(Calls("hideCustomAd"), (std::vector<std::string>{"hideCustomAd 3", "hideCustomAd 4"}));
}

TEST_F(WinScreen, TheLoseScreenRestartsOrKeepsTheRun) {
  BootToMenu();
  ui()->RemoveAllViews();
  auto* lose = dynamic_cast<classic::UI_GameLose_Ctrl*>(ui()->ShowUIView("UI_GameLose"));
  ASSERT_TRUE(lose);
  w->step();
  EXPECT_EQ(Calls("GameFail"), std::vector<std::string>{"GameFail 0"});
  EXPECT_EQ(Calls("showBannerAd").back(), "showBannerAd 1");
  EXPECT_EQ(SpriteAt(lose, "Image"), "Lose_Title_CN");
  EXPECT_EQ(SpriteAt(lose, "Btn_Close/Image"), "Lose_Close_CN");
  ads->Script({{FakeAds::Video::Fail, "no fill"}});
  Click(lose, "Btn_VideoGet");
  // A failed video is reported through showMsg and leaves the lose screen open, so the button can
  // be clicked again.
  EXPECT_EQ(Calls("showMsg"), std::vector<std::string>{"showMsg no fill"});
  ads->Script({{FakeAds::Video::Ok}});
  Click(lose, "Btn_VideoGet");
  w->step();
  // A successful video closes the lose screen without going to the menu.
  EXPECT_FALSE(ui()->GetViewByName("UI_GameLose"));

  // The first instance is gone, so the close button is tested on a new one.
  lose = dynamic_cast<classic::UI_GameLose_Ctrl*>(ui()->ShowUIView("UI_GameLose"));
  w->step();
  Click(lose, "Btn_Close");
  EXPECT_EQ(Emitted("gameRestarte"), 1);
  w->step();
  EXPECT_TRUE(ui()->IsAvtiveUIctrl("UI_Main"));
  EXPECT_FALSE(ui()->GetViewByName("UI_GameLose"));
}

}  // namespace
