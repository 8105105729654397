// The City menu, the tab bar and the level list on their real templates.
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "city/match/RankingMgr.h"
#include "city_boot/GameLanch.h"
#include "city_ui/MainUI.h"
#include "city_ui/TabUI.h"
#include "city_ui/WorldUI.h"
#include "engine/resources/Sprite.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

using maw::test::ScreensTest;
using namespace City;

using MainMenu = ScreensTest;

TEST_F(MainMenu, ShowsTheCountersAndEachButtonLeadsToItsScreen) {
  save().coin = 3;
  save().diamond = 12;
  auto* menu = Open<MainUI>(UIName::MainUI);
  EXPECT_EQ(TextAt(menu, "CoinBar/CoinTxt"), "3");
  EXPECT_EQ(TextAt(menu, "DiamonBar/DiamonTxt"), "12");
  // The open menu shows the new amount after UpdateUIInfo; code that changes the save has to raise
  // that event for the counters to follow.
  save().coin = 40;
  EventCenter::Inst().EventTrigger(EventName::UpdateUIInfo);
  EXPECT_EQ(TextAt(menu, "CoinBar/CoinTxt"), "40");

  // Settings open on top of the menu, while the other four screens take its place.
  struct Case {
    const char* button;
    const char* opens;
    bool menuStays;
  } cases[] = {{"SetBtn", UIName::SetUI, true},
               {"ShopBtn", UIName::HoleUI, false},
               {"LevBtn", UIName::WorldUI, false},
               {"SignInBtn", UIName::SignInUI, false},
               {"StartBtn", UIName::GameLoadingUI, false}};
  for (const Case& c : cases) {
    // Each row starts with no screen open. The step lets the hidden ones go before a fresh menu is
    // made, so an earlier row cannot satisfy the IsOpen checks.
    City::UIMgr::Inst().HideAllUI();
    w->step();
    auto* m = Open<MainUI>(UIName::MainUI);
    // Sounds counts from the start of the test, so the press is measured as a difference.
    int clicks = Sounds("UI_Click");
    m->GetControl<engine::Button>(c.button)->Press();
    EXPECT_TRUE(IsOpen(c.opens)) << c.button;
    EXPECT_EQ(IsOpen(UIName::MainUI), c.menuStays) << c.button;
    EXPECT_EQ(Sounds("UI_Click"), clicks + 1) << c.button;
  }
  EXPECT_EQ(City::UIMgr::Inst().GetUI(UIName::SetUI) ? 1 : 0, 0) << "hidden with the rest";
}

// Hiding takes back the two custom ads but not the banner or the interstitial, and the exact list
// also fixes the order of the requests.
TEST_F(MainMenu, ShownItAsksForItsAdsAndHiddenItTakesTheTemplateAdsAway) {
  ads->config["isShowInterstitial_NewMain"] = true;
  Open<MainUI>(UIName::MainUI);
  City::UIMgr::Inst().HideUI(UIName::MainUI);
  EXPECT_EQ(ads->calls, (std::vector<std::string>{"showBannerAd 7", "showIntersititialAd 7", "showCustomAd 1", "showCustomAd 2",
                                                  "hideCustomAd 1", "hideCustomAd 2"}));
  ads->calls.clear();
  // The setting is read each time the menu is shown, so a change takes effect on the next opening.
  ads->config["isShowInterstitial_NewMain"] = false;
  Open<MainUI>(UIName::MainUI);
  EXPECT_FALSE(Called("showIntersititialAd 7"));
}

TEST_F(MainMenu, TheIdleAnimationScalesStoreThenLevelsAndShakesSignInOnlyWhenAClaimIsDue) {
  // signInIndex is the zero-based day claimed last: -1 means none yet, 5 leaves the seventh day
  // due and 6 leaves nothing. A claim is due when the index lies from -1 to 5 and the last claim's
  // date is before today, so 3 with a claim at 08:00 today does not shake, and -2 does not either,
  // in spite of its older date.
  struct Case {
    int signInIndex;
    const char* lastClaim;
    bool shakes;
  } cases[] = {{-1, "2022/03/29 15:57:12", true},  {3, "2026/05/01 10:00:00", true},
               {3, "2026/05/02 08:00:00", false},  // claimed today
               {5, "2026/05/01 10:00:00", true},   // the seventh day is due
               {6, "2026/05/01 10:00:00", false},  // after day 7 nothing is left to claim
               {-2, "2026/05/01 10:00:00", false}};
  // Pins today's date, so the rows give the same result whenever the tests run.
  SetDate("2026/05/02 12:00:00");
  for (const Case& c : cases) {
    save().signInIndex = c.signInIndex;
    save().preSignInDay = c.lastClaim;
    auto* menu = Open<MainUI>(UIName::MainUI);
    EXPECT_EQ(menu->signInShakes, c.shakes) << c.signInIndex << " " << c.lastClaim;
    City::UIMgr::Inst().HideUI(UIName::MainUI);
    w->step();
  }

  // Back to a state in which a claim is due, since the timings below include the shake.
  save().signInIndex = -1;
  save().preSignInDay = "2022/03/29 15:57:12";
  auto* menu = Open<MainUI>(UIName::MainUI);
  engine::Transform* shop = menu->shopBtn->transform();
  engine::Transform* lev = menu->levBtn->transform();
  engine::Transform* sign = menu->signInBtn->transform();
  // Steps whole frames up to time t. The small slack keeps rounding in the summed frame times from
  // costing one frame more.
  auto at = [&](double t) {
    while (engine::Time::time() < t - 1e-6) w->step();
  };
  // One round in offsets from here: the store button is at 1.2 near 0.5 s and back at 1.0 by 1.3
  // s, then the level button is at 1.2 near 1.7 s and back by 2.45 s. The next round at 5.9 s,
  // less the three-second pause, puts the end of the shake near 2.9 s.
  double t0 = engine::Time::time();
  at(t0 + 0.5);
  EXPECT_NEAR(shop->localScale().x, 1.2f, 0.03f);
  // The level button has not moved yet: the two scale one after the other, not together.
  EXPECT_NEAR(lev->localScale().x, 1.0f, 1e-4f);
  at(t0 + 1.3);
  EXPECT_NEAR(shop->localScale().x, 1.0f, 0.03f);
  at(t0 + 1.7);
  EXPECT_NEAR(lev->localScale().x, 1.2f, 0.03f);
  at(t0 + 2.0);
  EXPECT_GT(sign->localEulerAngles().magnitude(), 0.1f) << "shaking during the way back";
  at(t0 + 2.45);
  EXPECT_NEAR(lev->localScale().x, 1.0f, 0.03f);
  at(t0 + 4.0);
  EXPECT_NEAR(shop->localScale().x, 1.0f, 1e-3f) << "the three-second pause";
  // The shake outlasts the level button's way back: the pause follows it, and the next round starts at 5.9 s.
  at(t0 + 5.85);
  EXPECT_NEAR(shop->localScale().x, 1.0f, 1e-3f);
  at(t0 + 6.2);
  EXPECT_GT(shop->localScale().x, 1.1f) << "the next round";
  engine::Ref<MainUI> gone = menu;
  City::UIMgr::Inst().HideUI(UIName::MainUI);
  w->step();
  EXPECT_FALSE(gone);
  // The tweens act on the menu's buttons, so any that outlived it would work on destroyed
  // transforms.
  EXPECT_EQ(engine::Tweens::ActiveCount(), 0) << "the idle animation ends with the menu";
  EXPECT_EQ(EventCenter::Inst().ListenerCounts()[EventName::UpdateUIInfo], 0);
}

// Booting leaves the menu over a level that is already built. Start keeps that level and its eight
// holes and raises no event, while Home tears it down: ClearLevel empties the player list within
// the press, and the scene is checked after the next frame.
TEST_F(MainMenu, StartOnTheLiveLevelOnlyShowsTheLoadingBarAndHomeClearsTheMatch) {
  Boot();
  ASSERT_EQ(CurrentProcedureName(), "CityProce_MainGame");
  size_t from = events.size();
  Press(City::UIMgr::Inst().GetUI(UIName::MainUI), "StartBtn");
  w->step();
  EXPECT_TRUE(IsOpen(UIName::GameLoadingUI));
  EXPECT_EQ(RankingMgr::Inst().GetRankingByScore().size(), 8u);
  EXPECT_EQ(CityEvents(from), std::vector<std::string>{}) << "no second StartLevel";

  City::UIMgr::Inst().HideAllUI();
  Open<MainUI>(UIName::MainUI);
  from = events.size();
  Press(City::UIMgr::Inst().GetUI(UIName::MainUI), "HomeBtn");
  EXPECT_EQ(CityEvents(from), std::vector<std::string>{"ClearLevel"});
  EXPECT_TRUE(RankingMgr::Inst().playerList.empty());
  w->step();
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "sceneMain");
  EXPECT_TRUE(City::UIMgr::Inst().uiDic.empty());
}

using TabBar = ScreensTest;

TEST_F(TabBar, EachTabShowsItsScreenAndGrowsWhileOn) {
  EXPECT_EQ(TabUI::ScreenOf(0), std::string(UIName::StickerUI));
  EXPECT_EQ(TabUI::ScreenOf(4), std::string(UIName::PowerUI));
  // ScreenOf also answers for index 7, with the main menu.
  EXPECT_EQ(TabUI::ScreenOf(7), std::string(UIName::MainUI));
  auto* tabs = Open<TabUI>(UIName::TabUI, UI_Layer::Top);
  w->step();
  EXPECT_TRUE(IsOpen(UIName::MainUI)) << "the tab that starts on";
  auto size = [&](int i) { return engine::RectTransform::Of(tabs->tabBtns[static_cast<size_t>(i)]->transform())->sizeDelta().x; };
  EXPECT_FLOAT_EQ(size(0), 200);
  // 0.15 s is enough for the size change to finish: a tab is 200 wide while off and 280 while on.
  w->advance(0.15);
  EXPECT_FLOAT_EQ(size(2), 280);
  // Switching one tab on turns the previous one off, so the screens change over and both widths
  // move.
  tabs->tabBtns[1]->SetIsOn(true);
  w->advance(0.15);
  EXPECT_TRUE(IsOpen(UIName::HoleUI));
  EXPECT_FALSE(IsOpen(UIName::MainUI));
  EXPECT_FLOAT_EQ(size(1), 280);
  EXPECT_FLOAT_EQ(size(2), 200);
}

using LevelList = ScreensTest;

TEST_F(LevelList, RowsFollowTheTableWithLockLooksAndThePriceOnlyOnTheFirst) {
  // One True or False for each level, in table order and separated by commas; levelIndex 3 selects
  // the last of the four.
  save().levelIsUnLockArr = "True,False,False,True";
  save().levelIndex = 3;
  auto* list = Open<WorldUI>(UIName::WorldUI);
  w->step();
  engine::Transform* content = list->verticalLayout->transform();
  ASSERT_EQ(content->childCount(), 4);
  EXPECT_EQ(list->levelCount, 4);
  struct Row {
    bool mask, price, selected;
    const char* label;
  } rows[] = {{false, false, false, "Sunny Town"}, {true, false, false, "Seaside City"}, {true, false, false, "Valley City"},
              {false, false, true, "Neon Metro"}};  // the English names: tests run in English
  for (int i = 0; i < 4; ++i) {
    auto* item = content->GetChild(i)->gameObject()->GetComponent<LevelItem>();
    EXPECT_EQ(Shown(item, "MaskObj"), rows[i].mask) << i;
    EXPECT_EQ(Shown(item, "PriceBtn"), rows[i].price) << i;
    EXPECT_EQ(Shown(item, "SelectedObj"), rows[i].selected) << i;
    EXPECT_EQ(Shown(item, "NoSelectedObj"), !rows[i].selected) << i;
    EXPECT_EQ(TextAt(item, "LableImg/LableTxt"), rows[i].label);
    EXPECT_EQ(item->levItemImg->sprite()->name(), "Lev" + std::to_string(i));
  }
  // The price is filled in even though this row hides its price button, so the text alone does not
  // tell whether the level can be bought.
  EXPECT_EQ(TextAt(content->GetChild(1), "PriceBtn/PriceTxt"), "30");
  EXPECT_EQ(LevelItem::curLevItem.get(), content->GetChild(3)->gameObject()->GetComponent<LevelItem>());
  auto& layout = *list->verticalLayout;
  float rowHeight = engine::RectTransform::Of(content->GetChild(0))->sizeDelta().y;
  // Each row counts with one spacing, the last row included, plus the top padding. With rows of
  // 100, a spacing of 10 and a top padding of 20, the height would be 110 * 4 + 20 = 460.
  EXPECT_FLOAT_EQ(engine::RectTransform::Of(content)->sizeDelta().y,
                  (rowHeight + layout.spacing()) * 4 + static_cast<float>(layout.padding().top));
  EXPECT_FLOAT_EQ(engine::RectTransform::Of(content)->sizeDelta().x, 0);

  // A locked row: the tip on the bottom layer, nothing else.
  size_t from = events.size();
  content->GetChild(1)->gameObject()->GetComponent<LevelItem>()->OnClickSelectItemBtn();
  auto* tip = City::UIMgr::Inst().GetUI(UIName::TipUI);
  ASSERT_TRUE(tip);
  EXPECT_EQ(tip->transform()->parent(), City::UIMgr::Inst().bot.get());
  EXPECT_EQ(TextAt(tip, "TipImg/TipTxt"), "关卡未解锁~");
  EXPECT_EQ(CityEvents(from), std::vector<std::string>{});
  EXPECT_EQ(save().levelIndex, 3);
}

TEST_F(LevelList, SelectingSavesAndRebuildsAndALockedFirstLevelIsBoughtWithDiamonds) {
  // The first level is locked this time, the one case in which a price button appears; the locked
  // rows 2 and 3 show none.
  save().levelIsUnLockArr = "False,True,False,False";
  save().levelIndex = 1;
  save().diamond = 5;
  auto* list = Open<WorldUI>(UIName::WorldUI);
  engine::Transform* content = list->verticalLayout->transform();
  auto item = [&](int i) { return content->GetChild(i)->gameObject()->GetComponent<LevelItem>(); };
  EXPECT_TRUE(Shown(item(0), "PriceBtn")) << "only the first level can show its price";
  EXPECT_EQ(TextAt(item(0), "PriceBtn/PriceTxt"), "0");

  size_t from = events.size();
  // Selecting the current level again is not skipped: it raises UpdateLevel, and the stored save
  // holds the index.
  item(1)->OnClickSelectItemBtn();  // the selected one again
  EXPECT_EQ(CityEvents(from), std::vector<std::string>{"UpdateLevel"});
  EXPECT_EQ(Stored()["levelIndex"], 1);

  // Too few diamonds for the price does nothing; so the table's 0 price is raised for the check.
  auto& row = const_cast<Data::LevelItemData&>(*Common::Inst().levelItemList[0]);
  // The row belongs to the table shared through Common, so a changed price would last beyond this
  // test. The original is kept here and put back straight after the purchase.
  int price = row.diamonPrice;
  row.diamonPrice = 8;
  from = events.size();
  // 5 diamonds against a price of 8: the handler leaves the save alone and raises no event.
  item(0)->OnClickPriceBtn();
  EXPECT_EQ(CityEvents(from), std::vector<std::string>{});
  EXPECT_EQ(save().diamond, 5);
  row.diamonPrice = 4;
  // 5 - 4 leaves 1 diamond. The purchase also selects the level: the first flag turns True, the
  // others keep their values, levelIndex becomes 0, and the open rows and the diamond counter
  // change without the list being reopened.
  item(0)->OnClickPriceBtn();
  row.diamonPrice = price;
  EXPECT_EQ(CityEvents(from), (std::vector<std::string>{"UpdateLevel", "UpdateUIInfo"}));
  // Read back from storage and not from memory, to show that the purchase has been saved.
  nlohmann::json stored = Stored();
  EXPECT_EQ(stored["diamond"], 1);
  EXPECT_EQ(stored["levelIndex"], 0);
  EXPECT_EQ(stored["levelIsUnLockArr"], "True,True,False,False");
  EXPECT_FALSE(Shown(item(0), "MaskObj"));
  EXPECT_FALSE(Shown(item(0), "PriceBtn"));
  EXPECT_TRUE(Shown(item(0), "SelectedObj"));
  EXPECT_FALSE(Shown(item(1), "SelectedObj"));
  EXPECT_EQ(TextAt(list, "DiamonBar/DiamonTxt"), "1");
  EXPECT_EQ(Sounds("UI_Click"), 2);

  // The selection outlives the list as a checked reference.
  City::UIMgr::Inst().HideUI(UIName::WorldUI);
  // The rows go with the list once this frame has passed; curLevItem is static and would otherwise
  // still refer to one of them.
  w->step();
  EXPECT_FALSE(LevelItem::curLevItem);
}

// The level list has its own interstitial setting, separate from the menu's, and passes 10 with
// both requests where the menu passes 7.
TEST_F(LevelList, ShownItAsksForTheBannerAndTheInterstitialWhenConfigured) {
  ads->config["isShowInterstitial_NewLevel"] = true;
  Open<WorldUI>(UIName::WorldUI);
  EXPECT_EQ(ads->calls, (std::vector<std::string>{"showBannerAd 10", "showIntersititialAd 10"}));
}

}  // namespace
