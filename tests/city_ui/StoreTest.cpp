// The skins store on its real template and the real skin table (12 skins: 0 free, 1-5 coins, 6+ diamonds).
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "city_ui/HoleUI.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using maw::test::ScreensTest;
using namespace City;

class Store : public ScreensTest {
 protected:
  HoleUI* OpenStore() {
    store = Open<HoleUI>(UIName::HoleUI);
    return store;
  }
  // Items stand in the grid in the order of the skin table, so i is both the child's position and
  // the skin's index.
  ClassicHoleItem* Item(int i) const {
    return store->gridLayout->transform()->GetChild(i)->gameObject()->GetComponent<ClassicHoleItem>();
  }
  HoleUI* store = nullptr;
};

TEST_F(Store, OneItemPerSkinWithTheCurrencyOfItsIndexAndTheSelectedHighlight) {
  // Despite the field's name, True marks a skin the player owns: here 0 and 7, one from each
  // currency group.
  save().skinLockArr = "True,False,False,False,False,False,False,True,False,False,False,False";
  save().skinIndex = 7;
  OpenStore();
  ASSERT_EQ(store->classicCount, 12);
  ASSERT_EQ(store->gridLayout->transform()->childCount(), 12);
  for (int i = 0; i < 12; ++i) {
    ClassicHoleItem* item = Item(i);
    bool unlocked = i == 0 || i == 7;
    EXPECT_EQ(Shown(item, "MaskObj"), !unlocked) << i;
    EXPECT_EQ(Shown(item, "CoinPriceBtn"), !unlocked && i <= 5) << i;
    EXPECT_EQ(Shown(item, "DiamonPriceBtn"), !unlocked && i >= 6) << i;
    EXPECT_EQ(Shown(item, "SelectObj"), i == 7) << i;
    EXPECT_FALSE(Shown(item, "NameTxt"));
    EXPECT_FALSE(Shown(item, "NameShadowTxt"));
    EXPECT_EQ(item->skinImg->sprite()->name(), "ClassicSkin" + std::to_string(i));
    const auto& row = *Common::Inst().classicSkinList[static_cast<size_t>(i)];
    // Both prices are filled in for every skin, even on a button that is hidden, because either
    // button can be used to buy.
    EXPECT_EQ(TextAt(item, "CoinPriceBtn/PriceTxt"), std::to_string(row.coinPrice));
    EXPECT_EQ(TextAt(item, "DiamonPriceBtn/PriceTxt"), std::to_string(row.diamonPrice));
    EXPECT_EQ(item->nameTxt->text(), row.name);
  }
  EXPECT_EQ(ClassicHoleItem::curItem.get(), Item(7));
  // Twelve skins in rows of three: four rows of (cell + spacing), and the top inset.
  const engine::GridLayoutGroup& grid = *store->gridLayout;
  EXPECT_FLOAT_EQ(engine::RectTransform::Of(grid.transform())->sizeDelta().y,
                  (grid.cellSize().y + grid.spacing().y) * 4 + static_cast<float>(grid.padding().top));
  // A started row counts as a whole one: 10 skins in threes need four rows, as many as 12 do,
  // while 9 need three.
  EXPECT_FLOAT_EQ(HoleUI::ContentHeight(grid, 10, 3), (grid.cellSize().y + grid.spacing().y) * 4 + grid.padding().top);
  EXPECT_FLOAT_EQ(HoleUI::ContentHeight(grid, 9, 3), (grid.cellSize().y + grid.spacing().y) * 3 + grid.padding().top);
}

TEST_F(Store, BuyingWithCoinsSelectsAndSavesAndTooLittleShowsTheTipOnTheSystemLayer) {
  // Amounts chosen so that one coin purchase succeeds and what is left, 50 coins and 3 diamonds,
  // is too little for each of the three tries below.
  save().coin = 250;
  save().diamond = 3;
  OpenStore();
  EXPECT_EQ(TextAt(store, "CoinBar/CoinTxt"), "250");

  size_t from = events.size();
  // Pressing a locked item buys it in the currency of its index, then selects it: 250 - 200 leaves
  // 50 coins.
  Item(5)->OnClickSelectItemBtn();  // 200 coins
  EXPECT_EQ(CityEvents(from), (std::vector<std::string>{"UpdateSkin", "UpdateUIInfo"}));
  nlohmann::json stored = Stored();
  EXPECT_EQ(stored["coin"], 50);
  EXPECT_EQ(stored["skinIndex"], 5);
  EXPECT_EQ(stored["skinLockArr"], "True,False,False,False,False,True,False,False,False,False,False,False");
  EXPECT_FALSE(Shown(Item(5), "MaskObj"));
  EXPECT_FALSE(Shown(Item(5), "CoinPriceBtn"));
  EXPECT_TRUE(Shown(Item(5), "SelectObj"));
  EXPECT_FALSE(Shown(Item(0), "SelectObj"));
  EXPECT_EQ(TextAt(store, "CoinBar/CoinTxt"), "50");
  EXPECT_EQ(Sounds("UI_Click"), 2) << "the purchase and the selection each click";

  struct Case {
    int item;
    bool coinButton;
    const char* tip;
  } cases[] = {{6, false, "当前钻石不足"}, {3, true, "当前金币不足"}, {2, false, "当前钻石不足"}};
  for (const Case& c : cases) {
    // Moved forward for each case, so the empty list below proves that this refusal sent no update
    // event.
    from = events.size();
    if (c.coinButton) {
      Item(c.item)->OnClickCoinPriceBtn();
    } else {
      Item(c.item)->OnClickDaimonBtn();
    }
    // The tip from the case before may still be open, so its text, not its mere presence, tells
    // whether this refusal was reported.
    auto* tip = City::UIMgr::Inst().GetUI(UIName::TipUI);
    ASSERT_TRUE(tip) << c.item;
    EXPECT_EQ(tip->transform()->parent(), City::UIMgr::Inst().system.get());
    EXPECT_EQ(TextAt(tip, "TipImg/TipTxt"), c.tip) << c.item;
    EXPECT_EQ(CityEvents(from), std::vector<std::string>{}) << c.item;
  }
  EXPECT_EQ(Stored()["coin"], 50);
  EXPECT_EQ(Stored()["diamond"], 3);

  // A price button buys in its own currency whatever the index: skin 2 for 10 diamonds.
  save().diamond = 12;
  Item(2)->OnClickDaimonBtn();
  EXPECT_EQ(Stored()["diamond"], 2);
  EXPECT_EQ(Stored()["skinIndex"], 2);
}

TEST_F(Store, PressingTheSelectedSkinSelectsItAgainAndCloseGoesBackToTheMenu) {
  ads->config["isShowInterstitial_NewStore"] = true;
  OpenStore();
  EXPECT_EQ(ads->calls, (std::vector<std::string>{"showBannerAd 9", "showIntersititialAd 9"}));
  // The panel opened with item 0 highlighted. If a press on the highlighted item were skipped, the
  // 4 would stay; the expected 0 shows that the press always selects and saves.
  save().skinIndex = 4;  // not saved: the press saves it
  size_t from = events.size();
  Item(0)->OnClickSelectItemBtn();
  EXPECT_EQ(CityEvents(from), std::vector<std::string>{"UpdateSkin"});
  EXPECT_EQ(Stored()["skinIndex"], 0);
  Press(store, "CloseBtn");
  EXPECT_TRUE(IsOpen(UIName::MainUI));
  EXPECT_FALSE(IsOpen(UIName::HoleUI));
  w->step();
  // curItem belongs to the class, not to one panel, so it outlives the store. It must be empty a
  // frame after closing, or the next opening could reach for an item that is gone.
  EXPECT_FALSE(ClassicHoleItem::curItem);
}

}  // namespace
