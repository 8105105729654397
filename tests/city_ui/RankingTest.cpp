// The match end: the final ranking, the reward, the coin flight and the way back to the classic scene.
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "city/hole/City_PlayerCtrl.h"
#include "city/match/RankingMgr.h"
#include "city_ui/CityLabels.h"
#include "city_ui/CoinUI.h"
#include "city_ui/LevelRankingUI.h"
#include "city_ui/RankItem.h"

namespace {

using maw::test::FakeAds;
using maw::test::ScreensTest;
using namespace City;

// Frames last an eighth of a second, which binary floating point holds exactly, so sums of frame
// times carry no rounding error. The 0.13 tolerances in the timing checks allow for just over one
// frame.
class Ranking : public ScreensTest {
 protected:
  Ranking() : ScreensTest(0.125) {}
  // A booted match with the player at the place (0-based) and the AI holes at 70, 60, ... 10 points.
  void PlaceThePlayer(int place) {
    Boot();
    City::UIMgr::Inst().HideAllUI();
    City_PlayerCtrl* player = RankingMgr::Inst().GetPlayer();
    int score = 70;
    // The seven AI holes get 70 down to 10 in the order the ranking lists them. Which hole gets
    // which score doesn't matter, since the place depends on the scores alone.
    for (PlayerBase* h : RankingMgr::Inst().GetRankingByScore()) {
      if (h == player) continue;
      h->SetSubScore(static_cast<float>(score));
      score -= 10;
    }
    // Places 0 to 6 fall midway between two AI scores, so there are no ties: place 0 gives 75,
    // above 70, and place 2 gives 55, between 60 and 50. The last place takes 1, below the lowest
    // AI score of 10.
    player->SetSubScore(place == 7 ? 1.0f : 75.0f - 10.0f * static_cast<float>(place));
    // A failed ASSERT returns from this helper alone; the calling test still runs on.
    ASSERT_EQ(RankingMgr::Inst().GetPlayerRankIndex(), place);
    w->step();
    // Cleared after the frame, so calls made while booting or in that frame stay out of the exact
    // call list a test compares.
    ads->calls.clear();
  }
  LevelRankingUI* OpenRanking() {
    ranking = Open<LevelRankingUI>(UIName::LevelRankingUI);
    w->step();  // the rows are laid out
    return ranking;
  }
  // Reads the panel that OpenRanking stored, so OpenRanking has to run first; until then the
  // pointer is null.
  RankItem* Row(int i) const { return ranking->rankObjTrans->GetChild(i)->gameObject()->GetComponent<RankItem>(); }
  LevelRankingUI* ranking = nullptr;
};

TEST_F(Ranking, RowsForEveryPlaceButTheLastWithTheCoinsOfThePlaceAndThePlayersHighlight) {
  PlaceThePlayer(2);
  save().coin = 11;
  save().levelIndex = 1;
  OpenRanking();
  ASSERT_EQ(ranking->playerList.size(), 8u);
  ASSERT_EQ(ranking->rankObjTrans->childCount(), 7);
  // Indexed by place. The player at index 2 therefore stands to earn 5 coins, though the counter
  // below still shows the saved 11 because nothing has been collected yet.
  const int coins[] = {20, 10, 5, 2, 2, 1, 1};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(TextAt(Row(i), "RankTxt"), std::to_string(i + 1));
    EXPECT_EQ(TextAt(Row(i), "CoinTxt"), std::to_string(coins[i]));
    EXPECT_EQ(TextAt(Row(i), "NameTxt"), CityLabels::Inst().DisplayName(ranking->playerList[static_cast<size_t>(i)]->Name()));
    EXPECT_EQ(Row(i)->nameTxt->color(), ranking->playerList[static_cast<size_t>(i)]->NameTxt()->color());
    EXPECT_EQ(Shown(Row(i), "SelectObj"), i == 2) << i;
  }
  EXPECT_EQ(TextAt(ranking, "CoinImg/CoinTxt"), "11");
  EXPECT_EQ(Sounds("Level_Complete"), 1);
  EXPECT_EQ(ads->calls, (std::vector<std::string>{"GameWin 1", "showCustomAd 5", "showCustomAd 6", "showCustomAd 7", "showBannerAd 12"}));
  City::UIMgr::Inst().HideUI(UIName::LevelRankingUI);
  // Hiding the panel appends to the same call list, so its three calls are the last three entries.
  EXPECT_EQ(std::vector<std::string>(ads->calls.end() - 3, ads->calls.end()),
            (std::vector<std::string>{"hideCustomAd 5", "hideCustomAd 6", "hideCustomAd 7"}));
}

TEST_F(Ranking, TheRewardIsTheMultipleOfThePlacesCoinsClampedAndNothingForAnUnlistedPlayer) {
  PlaceThePlayer(0);
  // First place is worth 20 coins. A multiple of 0 pays like 1, and 9 pays 100 rather than 180,
  // which is the reward for a multiple of 5.
  struct Case {
    int mul, coins;
  } cases[] = {{1, 20}, {0, 20}, {2, 40}, {9, 100}};
  for (const Case& c : cases) {
    // Reset for each case, so the stored amount is that case's reward alone. Reading it through
    // Stored() also shows that the payment was saved.
    save().coin = 0;
    LevelRankingUI::AddCoinByMultiple(c.mul);
    EXPECT_EQ(Stored()["coin"], c.coins) << c.mul;
  }
  // ClearLevel takes the player out of the ranking. The index becomes -1 and the 5 coins set below
  // must stay as they are.
  EventCenter::Inst().EventTrigger(EventName::ClearLevel);
  ASSERT_EQ(RankingMgr::Inst().GetPlayerRankIndex(), -1);
  save().coin = 5;
  LevelRankingUI::AddCoinByMultiple(1);
  EXPECT_EQ(save().coin, 5);
  EXPECT_EQ(LevelRankingUI::CoinsFor(-1), 0);
  EXPECT_EQ(LevelRankingUI::CoinsFor(8), 0);
}

TEST_F(Ranking, CollectingFliesTheCoinsCountsUpAndLeavesHalfASecondAfterTheLastLands) {
  PlaceThePlayer(0);
  save().coin = 7;
  OpenRanking();
  // Remembers where the event record stands, so the check at the end sees just what collecting
  // emitted.
  size_t from = events.size();
  Press(ranking, "CloseBtn");
  // The full 7 + 20 is stored on the press itself, before a coin has moved. The flight and the
  // counter are display, so leaving early loses no reward.
  EXPECT_EQ(Stored()["coin"], 27);
  EXPECT_FALSE(ranking->closeBtn->interactable());
  EXPECT_FALSE(ranking->videoBtn->interactable());
  auto* coins = City::UIMgr::Inst().GetUI<CoinUI>(UIName::CoinUI);
  ASSERT_TRUE(coins);
  ASSERT_EQ(coins->coinObjTrans->childCount(), 10);
  // Every coin starts on the first row's coin icon and bursts out at most 200 either way.
  engine::Vector3 icon = ranking->transform()->InverseTransformPoint(Row(0)->transform()->Find("CoinImg")->position());
  engine::Vector3 c0 = coins->coinObjTrans->GetChild(0)->localPosition();
  EXPECT_NEAR(c0.x, icon.x, 0.01f);
  EXPECT_NEAR(c0.y, icon.y, 0.01f);
  EXPECT_LE(std::abs(coins->floatPos.x - icon.x), 200.0f);
  EXPECT_LE(std::abs(coins->floatPos.y - icon.y), 200.0f);
  // The counter counts up from 7 over a second once the coins head for it; the last lands within 2 s.
  std::vector<std::string> shown = {ranking->coinTxt->text()};
  // A value of -1 means the moment hasn't been seen yet. The loop runs until the tenth landing
  // sound sets the last of them, or until the panel reference tests empty.
  double countFrom = -1, countTo = -1, landed = -1;
  engine::Ref<LevelRankingUI> alive = ranking;
  while (alive && landed < 0) {
    w->step();
    std::string t = ranking->coinTxt->text();
    if (t != shown.back()) {
      // The first changed text marks the start of the count and "27" its end. Both are read after
      // whole frames, hence the tolerance of one frame on the one second between them.
      if (countFrom < 0) countFrom = engine::Time::time();
      if (t == "27") countTo = engine::Time::time();
      shown.push_back(t);
    }
    // One sound goes with each of the ten coins, so the tenth marks the last landing.
    if (Sounds("collectCoin") == 10) landed = engine::Time::time();
  }
  ASSERT_GT(landed, 0);
  EXPECT_EQ(shown.front(), "7");
  EXPECT_EQ(shown.back(), "27");
  EXPECT_GT(shown.size(), 4u) << "the count goes up in steps";
  EXPECT_NEAR(countTo - countFrom, 1.0, 0.13);
  w->advance(1.0);
  double left = -1;
  // Keeps the time of the latest ClearLevel. If there was none, the -1 left in place fails the
  // half-second check.
  for (const auto& e : events)
    if (e.bus == "city" && e.event == "ClearLevel") left = e.time;
  EXPECT_NEAR(left - landed, 0.5, 0.13);
  EXPECT_EQ(CityEvents(from), std::vector<std::string>{"ClearLevel"});
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "sceneMain");
  EXPECT_TRUE(City::UIMgr::Inst().uiDic.empty());
}

TEST_F(Ranking, TheVideoDoublesTheRewardOnceAndAFailureLeavesBothButtons) {
  PlaceThePlayer(2);
  ads->Script({{FakeAds::Video::Fail, "激励视频加载失败！"}});
  OpenRanking();
  Press(ranking, "VideoBtn");
  EXPECT_EQ(TextAt(City::UIMgr::Inst().GetUI(UIName::TipUI), "TipImg/TipTxt"), "激励视频加载失败！");
  EXPECT_TRUE(ranking->closeBtn->interactable());
  EXPECT_TRUE(ranking->videoBtn->interactable());
  EXPECT_EQ(save().coin, 0);

  // The video's answer is held back, so the press on the close button comes first and pays the
  // plain 5 coins of third place. The success delivered afterwards must not add the doubled
  // reward.
  ads->Script({{FakeAds::Video::Later, ""}});
  Press(ranking, "VideoBtn");
  Press(ranking, "CloseBtn");  // taken as it is while the video plays
  ASSERT_TRUE(ads->AnswerLater(true));
  EXPECT_EQ(Stored()["coin"], 5) << "the late answer pays nothing more";

  ads->Script({{FakeAds::Video::Ok, ""}});
  // The first panel has already paid out, so a new one is opened to see a successful video pay 2 x
  // 5 = 10.
  City::UIMgr::Inst().HideAllUI();
  w->step();
  OpenRanking();
  save().coin = 0;
  Press(ranking, "VideoBtn");
  EXPECT_EQ(Stored()["coin"], 10);
}

TEST_F(Ranking, TheLastPlaceEarnsNothingAndLeavesWithoutAFlight) {
  PlaceThePlayer(7);
  OpenRanking();
  // The player is at index 7 and the rows end at index 6, so there is no row to highlight.
  for (int i = 0; i < 7; ++i) EXPECT_FALSE(Shown(Row(i), "SelectObj"));
  Press(ranking, "CloseBtn");
  EXPECT_FALSE(IsOpen(UIName::CoinUI));
  EXPECT_EQ(Stored()["coin"], 0);
  // Even without coins in the air, the return to the classic scene waits for the half second.
  w->advance(0.5);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "sceneMain");
}

TEST_F(Ranking, AFlightWithoutCoinsEndsAtOnce) {
  auto* coins = Open<CoinUI>(UIName::CoinUI);
  // The children are copied into a local list first, because destroying them changes the parent's
  // own list.
  std::vector<engine::Transform*> all = coins->coinObjTrans->children();
  for (engine::Transform* c : all) engine::Object::DestroyImmediate(c->gameObject());
  int completed = 0;
  std::vector<float> started;
  coins->StartCoinAni({0, 0}, {10, 10}, [&] { ++completed; }, [&](float v) { started.push_back(v); });
  // No frame runs in between, so both callbacks came from inside StartCoinAni. Without coins there
  // is no landing to trigger completion, and a caller waiting for it would otherwise hang.
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(started, std::vector<float>{0});
  EXPECT_FALSE(IsOpen(UIName::CoinUI));
}

}  // namespace
