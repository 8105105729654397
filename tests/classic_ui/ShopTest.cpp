/*
 * Drives the skin shop through its buttons and checks the result on the screen, in the live save,
 * in the stored record and in the recorded bus events. A test builds a save record, opens the shop
 * either by the menu's button or directly with Reopen, then presses slots, prices or tabs. Skins
 * are numbered across three tabs of six slots, so skin = tab * 6 + slot; skin 13 is tab 2, slot 1.
 */
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "classic_ui/UI_Main_Ctrl.h"
#include "classic_ui/UI_Shop_Ctrl.h"

namespace {

using classic::SaveData;
using classic::UI_Shop_Ctrl;
using maw::test::FakeAds;

class Shop : public maw::test::ClassicScreenTest {
 protected:
  UI_Shop_Ctrl* OpenShop(const SaveData& s) {
    BootToMenu(s);
    // Goes in by the menu's own button, so the press animation has run before the shop is looked
    // up. The result is null if the shop did not open, and callers that could meet that assert on
    // it.
    Click(Screen<classic::UI_Main_Ctrl>("UI_Main"), "Btn_Shop");
    w->step();
    return Screen<UI_Shop_Ctrl>("UI_Shop");
  }
  static std::string Slot(int i, const std::string& rest = "") {
    return "Down_Root/Root_Commodity/Item_" + std::to_string(i) + rest;
  }
  // Slot numbers within the open tab, not skin numbers: skin 7 on tab 1 is reported as 1.
  static std::vector<int> Highlighted(UI_Shop_Ctrl* shop) {
    std::vector<int> out;
    for (int i = 0; i < 6; ++i)
      if (SpriteAt(shop, Slot(i)) == "Item_YesSelect") out.push_back(i);
    return out;
  }
  // Writes ownership in the stored form, 18 comma-separated True or False entries in skin order.
  // The skin numbers must lie in 0 to 17, as they index the vector unchecked.
  static SaveData Owning(std::initializer_list<int> skins, int diamonds = 0) {
    SaveData s = Player();
    std::vector<bool> owned(18, false);
    for (int i : skins) owned[static_cast<size_t>(i)] = true;
    std::string list;
    for (int i = 0; i < 18; ++i) list += std::string(i ? "," : "") + (owned[static_cast<size_t>(i)] ? "True" : "False");
    s.holeLockArr = list;
    s.Diamond = diamonds;
    return s;
  }
};

TEST_F(Shop, OpensOnTheSavedSkinsTabAndPlaysItsPreview) {
  SaveData s = Owning({0, 7});
  s.holeIndex = 7;
  UI_Shop_Ctrl* shop = OpenShop(s);
  ASSERT_TRUE(shop);
  // Skin 7 is 1 * 6 + 1, so tab 1 opens with slot 1 highlighted. Slot 0 there is skin 6 and slot 2
  // is skin 8, which is not owned and shows its price.
  EXPECT_EQ(shop->curType, 1);
  EXPECT_EQ(Highlighted(shop), std::vector<int>{1});
  EXPECT_EQ(SpriteAt(shop, "Down_Root/Root_Commodity"), "shop_Bg2");
  EXPECT_EQ(SpriteAt(shop, Slot(0, "/Icon")), "Galaxy_Icon");
  EXPECT_FALSE(Shown(shop, Slot(1, "/Get"))) << "owned: no price";
  EXPECT_TRUE(Shown(shop, Slot(2, "/Get")));
  EXPECT_EQ(TextAt(shop, Slot(2, "/Get/diamondNum")), "20");
  EXPECT_FLOAT_EQ(shop->View("Down_Root/Btn_Pro")->transform()->localScale().x, 1.2f);
  EXPECT_EQ(std::any_cast<int>(Last("updateHoleSkin")), 7);
  EXPECT_EQ(Calls("showNativeIconAd").back(), "showNativeIconAd 0 UI_Shop");
  EXPECT_EQ(Calls("showBannerAd").back(), "showBannerAd 2");

  ASSERT_EQ(shop->sprit_arr.size(), 4u);
  std::vector<std::string> frames;
  for (int i = 0; i < 6; ++i) {
    // Each sample comes after one 0.1 s frame, so the first one read is frame 1, and after frame 3
    // the preview wraps to frame 0.
    w->advance(0.1);
    frames.push_back(SpriteAt(shop, "Image_AniIcon"));
  }
  EXPECT_EQ(frames, (std::vector<std::string>{"Neon_Atlas_1", "Neon_Atlas_2", "Neon_Atlas_3", "Neon_Atlas_0",
                                              "Neon_Atlas_1", "Neon_Atlas_2"}))
      << "ten frames a second";
  EXPECT_FLOAT_EQ(shop->View(Slot(5))->transform()->localScale().x, 1.0f) << "the slots have popped in";
}

TEST_F(Shop, BuyingWithExactlyEnoughDiamondsEquipsTheSkinAndSavesIt) {
  UI_Shop_Ctrl* shop = OpenShop(Owning({0}, 50));
  Click(shop, "Down_Root/Btn_Hacker");
  EXPECT_EQ(shop->curType, 2);
  // Pressed directly instead of through Click, so the checks below see the purchase without any
  // time passing.
  shop->ViewComponent<engine::Button>(Slot(1, "/Get"))->Press();  // skin 13: 50 diamonds
  EXPECT_EQ(save().Diamond(), 0);
  EXPECT_EQ(save().holeIndex(), 13);
  EXPECT_FALSE(Shown(shop, Slot(1, "/Get")));
  EXPECT_EQ(Highlighted(shop), std::vector<int>{1});
  EXPECT_EQ(std::any_cast<int>(Last("updateHoleSkin")), 13);
  EXPECT_TRUE(w->logs().Contains("-----:13"));
  SaveData stored = Stored();
  EXPECT_EQ(stored.Diamond, 0);
  EXPECT_EQ(stored.holeIndex, 13);
  // Compares the whole list, which proves that skin 13 was added and no other entry changed.
  EXPECT_EQ(stored.holeLockArr, Owning({0, 13}).holeLockArr);
  EXPECT_EQ(TextAt(shop, "Root_Diamond/DiamaonNum"), "0");

  // The balance is now 0, so the refused purchase must leave this count as it is, the price
  // visible and no message on screen.
  int updates = Emitted("updateHoleSkin");
  shop->ViewComponent<engine::Button>(Slot(2, "/Get"))->Press();  // 60 diamonds: not enough
  EXPECT_EQ(Emitted("updateHoleSkin"), updates);
  EXPECT_TRUE(Shown(shop, Slot(2, "/Get")));
  EXPECT_TRUE(Messages(shop).empty()) << "silently";
}

TEST_F(Shop, ASkinNotOwnedIsOnlyPreviewed) {
  UI_Shop_Ctrl* shop = OpenShop(Owning({0}));
  int updates = Emitted("updateHoleSkin");
  shop->ViewComponent<engine::Button>(Slot(3))->Press();
  // The highlight follows the pressed slot although the equipped skin stays 0, so highlight and
  // saved skin can differ.
  EXPECT_EQ(Highlighted(shop), std::vector<int>{3});
  EXPECT_EQ(shop->sprit_arr.front()->name(), "Sunset_Atlas_0");
  EXPECT_EQ(save().holeIndex(), 0);
  EXPECT_EQ(Emitted("updateHoleSkin"), updates);
}

TEST_F(Shop, TheOpenTabPressedAgainDoesNothing) {
  UI_Shop_Ctrl* shop = OpenShop(Owning({0}));
  EXPECT_TRUE(Played("AudioClip/UI_click")) << "opening on a tab clicks";
  // Drops the click made by opening, which would otherwise still be found by Played after the
  // second press.
  classic::SoundMgr::Instance()->stop_all_sounds();
  w->advance(0.5);  // the pop-in is over
  // A marker scale: a rebuild would animate the slot back towards 1. It has to be set after the
  // pop-in, or that animation would overwrite it.
  shop->View(Slot(4))->transform()->SetLocalScale({0.5f, 0.5f, 1});
  Click(shop, "Down_Root/Btn_Noob");
  EXPECT_FALSE(Played("AudioClip/UI_click"));
  EXPECT_FLOAT_EQ(shop->View(Slot(4))->transform()->localScale().x, 0.5f) << "no rebuild of the slots";
  EXPECT_FLOAT_EQ(shop->View("Down_Root/Btn_Noob")->transform()->localScale().x, 1.2f);
}

TEST_F(Shop, DuringASkinTrialTheSavedSkinIsPreviewedOnly) {
  SaveData s = Owning({0, 2});
  s.holeIndex = 2;
  BootToMenu(s);
  // The flag is set after the boot, and the shop is then opened by Reopen, because OpenShop would
  // boot and open in one go. The count is taken before opening so that an event sent while opening
  // is caught too.
  common()._isSkinTrial = true;
  int updates = Emitted("updateHoleSkin");
  auto* shop = Reopen<UI_Shop_Ctrl>("UI_Shop");
  EXPECT_EQ(shop->sprit_arr.front()->name(), "Forest_Atlas_0");
  EXPECT_TRUE(Highlighted(shop).empty());
  EXPECT_EQ(Emitted("updateHoleSkin"), updates);
}

TEST_F(Shop, AVideoGivesADiamondAndReturnGoesBackToTheMenu) {
  SaveData s = Owning({0}, 3);
  BootToMenu(s);
  common()._isNewProperty = true;
  auto* shop = Reopen<UI_Shop_Ctrl>("UI_Shop");
  // Opening the shop is what clears the flag set two lines earlier.
  EXPECT_FALSE(common()._isNewProperty);
  Click(shop, "Down_Root/Btn_videoGet");
  EXPECT_EQ(save().Diamond(), 4);
  EXPECT_EQ(Stored().Diamond, 4);
  EXPECT_EQ(TextAt(shop, "Root_Diamond/DiamaonNum"), "4");
  // The first video used the fake's default answer, which pays out; this scripts the next one to
  // fail, so the balance stays at 4 and the reason appears as a tip.
  ads->Script({{FakeAds::Video::Fail, "no fill"}});
  Click(shop, "Down_Root/Btn_videoGet");
  EXPECT_EQ(save().Diamond(), 4);
  EXPECT_EQ(Messages(shop), std::vector<std::string>{"UI_Tips:no fill"});
  Click(shop, "Btn_return");
  w->step();
  EXPECT_FALSE(ui()->GetViewByName("UI_Shop"));
  EXPECT_TRUE(ui()->IsAvtiveUIctrl("UI_Main"));
}

TEST_F(Shop, ADamagedSkinRecordOpensOnSkinZeroAndIsWrittenWhole) {
  SaveData s = Player();
  // Two entries instead of 18, one of them unreadable, and a negative index. The shop falls back
  // to skin 0, and buying skin 1 must store all 18 entries.
  s.holeLockArr = "True,maybe";
  s.holeIndex = -4;
  s.Diamond = 3;
  UI_Shop_Ctrl* shop = OpenShop(s);
  EXPECT_EQ(shop->curType, 0);
  EXPECT_EQ(Highlighted(shop), std::vector<int>{0});
  EXPECT_TRUE(Shown(shop, Slot(1, "/Get"))) << "an unreadable flag is not owned";
  shop->ViewComponent<engine::Button>(Slot(1, "/Get"))->Press();
  EXPECT_EQ(Stored().holeLockArr, Owning({0, 1}).holeLockArr) << "one entry per skin";
}

}  // namespace
