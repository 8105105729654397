// The seven-day sign-in on its real template, with the local clock set.
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "city_ui/SignInItem.h"
#include "city_ui/SignInUI.h"
#include "engine/ui/RectTransform.h"

namespace {

using maw::test::FakeAds;
using maw::test::ScreensTest;
using namespace City;

// Every test starts at noon on 2 May 2026, the day against which kYesterday and kToday are chosen.
// The clock does not move to another date unless a test calls SetDate again.
class SignIn : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    SetDate("2026/05/02 12:00:00");
  }
  // The save is filled before the panel opens, because the panel shows what it finds there. The
  // index is that of the last claimed day: -1 stands for none, 1 for the first two days, 6 for the
  // whole week.
  SignInUI* OpenSignIn(int index, const char* lastClaim) {
    save().signInIndex = index;
    save().preSignInDay = lastClaim;
    screen = Open<SignInUI>(UIName::SignInUI);
    return screen;
  }
  // The grid holds the first six days, so i runs from 0 to 5; the seventh has its own object,
  // PanelImg/Day7SignInItem, and is checked by path.
  SignInItem* Day(int i) const { return screen->gridtTrans->GetChild(i)->gameObject()->GetComponent<SignInItem>(); }
  bool SignShown() const { return screen->signInBtn->gameObject()->activeSelf(); }
  bool VideoShown() const { return screen->videoBtn->gameObject()->activeSelf(); }
  SignInUI* screen = nullptr;
};

constexpr const char* kYesterday = "2026/05/01 09:00:00";
constexpr const char* kToday = "2026/05/02 08:00:00";

TEST_F(SignIn, TheButtonsAndClaimedDaysFollowTheStoredIndex) {
  // Index 5 means six days are claimed: the seventh pays a skin, which cannot be doubled, so the
  // plain button stands alone. Index 6 has nothing left, and -2 lies below the valid range;
  // neither offers a button. A last claim dated today or later closes both buttons whatever the
  // index.
  struct Case {
    int index;
    const char* lastClaim;
    bool sign, video;
  } cases[] = {{-2, kYesterday, false, false}, {-1, "2022/03/29 15:57:12", true, true}, {0, kYesterday, true, true},
               {4, kYesterday, true, true},    {5, kYesterday, true, false},            {6, kYesterday, false, false},
               {2, kToday, false, false},      {-1, "2026/05/03 08:00:00", false, false}};  // a claim in the future
  for (const Case& c : cases) {
    OpenSignIn(c.index, c.lastClaim);
    ASSERT_EQ(screen->gridtTrans->childCount(), 6);
    EXPECT_EQ(SignShown(), c.sign) << c.index << " " << c.lastClaim;
    EXPECT_EQ(VideoShown(), c.video) << c.index << " " << c.lastClaim;
    EXPECT_EQ(screen->day7IsUnLock, c.index >= 6);
    EXPECT_EQ(Shown(screen, "PanelImg/Day7SignInItem/MaskObj"), c.index >= 6);
    for (int d = 0; d < 6; ++d) {
      EXPECT_EQ(Shown(Day(d), "MaskObj"), d <= c.index) << c.index << " day " << d;
      EXPECT_EQ(Shown(Day(d), "SelectObj"), d <= c.index) << c.index << " day " << d;
      EXPECT_EQ(TextAt(Day(d), "SignTxt"), std::to_string(SignInUI::rewards[static_cast<size_t>(d)]));
    }
    EXPECT_EQ(TextAt(Day(2), "DayTxt"), "Day 3") << "captions in the player's language";
    // Hiding the panel and running a frame ends this case, so the next one opens the panel again
    // on its own saved index and date.
    City::UIMgr::Inst().HideUI(UIName::SignInUI);
    w->step();
  }
}

TEST_F(SignIn, AClaimWithTheVideoPaysTwiceDatesItAndOnlyThatDayAnimates) {
  OpenSignIn(-1, "2022/03/29 15:57:12");
  w->step();
  engine::RectTransform* mark = Day(0)->selectImgTrans.get();
  // Read before the press, since the claim changes the mark's size at once and this is the size it
  // must come back to.
  engine::Vector2 templateSize = mark->sizeDelta();
  size_t from = events.size();
  Press(screen, "VideoBtn");
  EXPECT_EQ(CityEvents(from), std::vector<std::string>{"UpdateUIInfo"});
  nlohmann::json stored = Stored();
  // The first day is worth 2 diamonds, and the video doubles it to 4.
  EXPECT_EQ(stored["diamond"], 4);
  EXPECT_EQ(stored["signInIndex"], 0);
  EXPECT_EQ(stored["preSignInDay"], "2026/05/02 12:00:00");
  EXPECT_FALSE(SignShown());
  EXPECT_FALSE(VideoShown());
  EXPECT_TRUE(Shown(Day(0), "SelectObj"));
  EXPECT_FALSE(Shown(Day(1), "SelectObj"));
  // The mark starts at kMarkFrom and shrinks to the template's size: 0.2 s in it is between the
  // two, and by 0.45 s it has arrived.
  EXPECT_EQ(mark->sizeDelta(), SignInUI::kMarkFrom);
  w->advance(0.2);
  EXPECT_GT(mark->sizeDelta().x, templateSize.x);
  EXPECT_LT(mark->sizeDelta().x, SignInUI::kMarkFrom.x);
  w->advance(0.25);
  EXPECT_EQ(mark->sizeDelta(), templateSize);
  EXPECT_FALSE(SignInUI::CanClaimToday());

  // The next calendar day the plain button pays the second day once.
  SetDate("2026/05/03 00:00:05");
  City::UIMgr::Inst().HideUI(UIName::SignInUI);
  w->step();
  // The last claim is only twelve hours and five seconds old, so it is the change of date, not a
  // lapse of 24 hours, that opens the next day.
  OpenSignIn(0, "2026/05/02 12:00:00");
  Press(screen, "SignInBtn");
  // The second press must do nothing, as the first has already dated the claim: 4 + 3 = 7
  // diamonds, where a double payment would give 10.
  Press(screen, "SignInBtn");
  EXPECT_EQ(Stored()["diamond"], 7);
  EXPECT_EQ(Stored()["signInIndex"], 1);
  EXPECT_EQ(Stored()["preSignInDay"], "2026/05/03 00:00:05");
}

TEST_F(SignIn, TheMultipleIsClampedAndNoDiamondDayFollowsOutsideTheRange) {
  // A multiple below 1 counts as 1 and one above 5 as 5: for the first day's 2 diamonds, 0 pays 2
  // and 9 pays 10. Index 4 leads to the sixth day, 30 diamonds, or 60 doubled. From 5 the next day
  // is the skin's and -3 is out of range, so the call returns false and moves neither the diamonds
  // nor the index.
  struct Case {
    int index, m, diamonds;
    bool paid;
  } cases[] = {{-1, 0, 2, true}, {-1, 9, 10, true}, {4, 2, 60, true}, {5, 1, 0, false}, {-3, 1, 0, false}};
  for (const Case& c : cases) {
    save().signInIndex = c.index;
    save().diamond = 0;
    EXPECT_EQ(SignInUI::AddDiamondByMultiple(c.m), c.paid) << c.index << " x" << c.m;
    EXPECT_EQ(save().diamond, c.diamonds) << c.index << " x" << c.m;
    EXPECT_EQ(save().signInIndex, c.index + (c.paid ? 1 : 0));
  }
}

TEST_F(SignIn, TheSeventhDayGivesSkinFiveWithoutADateAndThenNothingIsOffered) {
  OpenSignIn(5, kYesterday);
  size_t from = events.size();
  Press(screen, "SignInBtn");
  EXPECT_EQ(CityEvents(from), (std::vector<std::string>{"UpdateUIInfo", "UpdateSkin"}));
  nlohmann::json stored = Stored();
  EXPECT_EQ(stored["signInIndex"], 6);
  EXPECT_EQ(stored["skinIndex"], 5);
  // Entry 5 turns True beside entry 0, the skin owned from the start.
  EXPECT_EQ(stored["skinLockArr"], "True,False,False,False,False,True,False,False,False,False,False,False");
  EXPECT_EQ(stored["preSignInDay"], kYesterday) << "the claim date stays the sixth day's";
  EXPECT_EQ(stored["diamond"], 0);
  EXPECT_FALSE(SignShown());
  EXPECT_TRUE(Shown(screen, "PanelImg/Day7SignInItem/SelectObj"));
  EXPECT_EQ(screen->day7SelectImgTrans->sizeDelta(), SignInUI::kMarkFrom);
  // The stored date is still yesterday's, so a check by date says yes. CanClaimToday has to weigh
  // the index as well, now 6, or the panel would offer an eighth claim.
  EXPECT_TRUE(GameDataMgr::Inst().GetIsCanSignIn()) << "the day check alone would still offer a claim";
  EXPECT_FALSE(SignInUI::CanClaimToday());
  Press(screen, "BackBtn");
  EXPECT_TRUE(IsOpen(UIName::MainUI));
  EXPECT_FALSE(IsOpen(UIName::SignInUI));
}

TEST_F(SignIn, AFailedVideoShowsWhyAndALateOneIsStillPaidOnce) {
  // Set before the panel opens, because the banner and the interstitial are requested on opening.
  ads->config["isShowInterstitial_NewSign"] = true;
  ads->Script({{FakeAds::Video::Fail, "激励视频加载失败！"}});
  OpenSignIn(1, kYesterday);
  EXPECT_TRUE(Called("showBannerAd 8"));
  EXPECT_TRUE(Called("showIntersititialAd 8"));
  Press(screen, "VideoBtn");
  auto* tip = City::UIMgr::Inst().GetUI(UIName::TipUI);
  ASSERT_TRUE(tip);
  EXPECT_EQ(tip->transform()->parent(), City::UIMgr::Inst().system.get());
  EXPECT_EQ(TextAt(tip, "TipImg/TipTxt"), "激励视频加载失败！");
  // A failed video leaves the index alone and the button in place, so the player can try again.
  EXPECT_EQ(save().signInIndex, 1);
  EXPECT_TRUE(VideoShown());

  // The screen closes while the video plays: the watched video still pays the day (twice 5).
  ads->Script({{FakeAds::Video::Later, ""}});
  Press(screen, "VideoBtn");
  // The panel is gone before the answer arrives, so paying the reward must not depend on any of
  // its objects.
  City::UIMgr::Inst().HideAllUI();
  w->step();
  ASSERT_TRUE(ads->AnswerLater(true));
  EXPECT_EQ(Stored()["signInIndex"], 2);
  EXPECT_EQ(Stored()["diamond"], 10);

  // One answered after the day was claimed otherwise pays nothing more; a late failure touches no screen.
  SetDate("2026/05/03 09:00:00");
  OpenSignIn(2, "2026/05/02 12:00:00");
  Press(screen, "VideoBtn");
  // Two videos are now pending while the plain button claims the day. The first answer, a success,
  // must find the day taken: the balance is the earlier 10 plus 10 for this day, 20, and the index
  // stays 3.
  Press(screen, "VideoBtn");
  Press(screen, "SignInBtn");
  EXPECT_EQ(Stored()["signInIndex"], 3);
  ASSERT_TRUE(ads->AnswerLater(true));
  City::UIMgr::Inst().HideAllUI();
  w->step();
  // The second answer is a failure with no panel open, and it must not bring up a tip.
  ASSERT_TRUE(ads->AnswerLater(false, "播放完整激励视频才能获取到奖励！"));
  EXPECT_EQ(Stored()["signInIndex"], 3);
  EXPECT_EQ(Stored()["diamond"], 20);
  EXPECT_FALSE(IsOpen(UIName::TipUI));
}

}  // namespace
