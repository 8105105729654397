/*
 * Tests the base screen controller through the fixture screen UI_Test: button and slider
 * listeners, pointer tests, tips, reward videos, sprites from a packed page and the scaling for
 * narrow screens. ScreenTest opens the screen in SetUp, and its tests act on widgets by their path
 * and then advance the clock. The sprite test builds its own world because it needs another asset
 * folder, and the narrow screen tests start the shared fixture at other widths.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "classic_ui/RewardVideo.h"
#include "support/FakeAds.h"
#include "classic_ui/UI_BgTips_Ctrl.h"
#include "classic_ui/UI_Tips_Ctrl.h"
#include "classic_ui/UI_ctrl.h"
#include "engine/resources/AssetBundle.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "resources/PackedPages.h"

namespace {

using classic::UI_ctrl;
using maw::test::ClassicUiTest;

class ScreenTest : public ClassicUiTest {
 protected:
  void SetUp() override {
    ClassicUiTest::SetUp();
    screen = ui->ShowUIView("UI_Test");
    ASSERT_TRUE(screen);
  }
  void TearDown() override {
    // The ads layer is installed globally, so a fake left in place would answer the videos of a
    // later test.
    nimb::Ads::Install(nullptr);
    ClassicUiTest::TearDown();
  }
  UI_ctrl* screen = nullptr;
};

TEST_F(ScreenTest, ButtonActionsRunAfterThePressAnimation) {
  int runs = 0;
  screen->add_button_listener("Btn", [&] { ++runs; });
  auto* button = screen->ViewComponent<engine::Button>("Btn");
  button->Press();
  // Halfway through the 0.2 s animation the button is at its smallest. Only x and y shrink.
  w->advance(0.1);
  EXPECT_NEAR(button->transform()->localScale().x, 0.9f, 0.02f);
  EXPECT_NEAR(button->transform()->localScale().y, 0.9f, 0.02f);
  EXPECT_FLOAT_EQ(button->transform()->localScale().z, 1.0f);
  w->advance(0.07);
  EXPECT_EQ(runs, 0) << "not before the 0.2 s of the animation";
  // The clock passes from 0.17 s to 0.27 s here, which brackets the 0.2 s at which the action is
  // due.
  w->advance(0.1);
  EXPECT_EQ(runs, 1);
  EXPECT_FLOAT_EQ(button->transform()->localScale().x, 1.0f);

  button->Press();
  w->advance(0.05);
  button->Press();  // a second click during the animation runs the action again
  w->advance(0.4);
  // One run from the first press and two from the overlapping pair: a press during the animation
  // is not swallowed.
  EXPECT_EQ(runs, 3);
}

TEST_F(ScreenTest, ListenersNeedTheirWidgets) {
  // Plain exists but has no button, so the call logs a warning and attaches nothing instead of
  // failing.
  screen->add_button_listener("Plain", [] {});
  EXPECT_TRUE(w->logs().Contains("UI_manager add_button_listener: not Button Component!"));
  screen->add_slider_listener("Btn", [](float) {});
  EXPECT_TRUE(w->logs().Contains("UI_manager add_slider_listener: not Slider Component!"));
  EXPECT_EQ(w->logs().Count(engine::LogLevel::Warning), 2);

  float seen = -1;
  screen->add_slider_listener("Bar", [&](float v) { seen = v; });
  screen->ViewComponent<engine::Slider>("Bar")->SetValue(0.25f);
  EXPECT_FLOAT_EQ(seen, 0.25f) << "at once, no animation";
}

TEST_F(ScreenTest, PointerOverUiCastsAgainstEveryRayTarget) {
  // The centre of the 1080 x 1920 screen is covered by UI, the corner is not.
  engine::Vector2 center(540, 960), corner(30, 30);
  EXPECT_TRUE(UI_ctrl::IsPointerOverUI(center));
  EXPECT_FALSE(UI_ctrl::IsPointerOverUI(corner));
  EXPECT_FALSE(UI_ctrl::IsPlayFieldPress(false, center));
  EXPECT_TRUE(UI_ctrl::IsPlayFieldPress(false, corner));
  // With the flag true the answer comes from the event system, which knows of the pointer only
  // after a press has been fed in and a frame has run.
  w->pointerDown(center);
  w->step();
  EXPECT_FALSE(UI_ctrl::IsPlayFieldPress(true, center)) << "the editor asks the event system";
}

TEST_F(ScreenTest, TipsRiseAndGoAndBackgroundTipsGoAfterTheirTime) {
  classic::UI_Tips_Ctrl* tips = screen->ShowTips("你好");
  ASSERT_TRUE(tips);
  ASSERT_TRUE(tips->tips);
  EXPECT_EQ(tips->tips->text(), "你好");
  EXPECT_EQ(tips->transform()->parent(), screen->transform());
  // These references turn false once their object is destroyed, so they can be tested after the
  // tips have gone. The raw pointer tips can't be used for that.
  engine::Ref<engine::GameObject> tipsObject = tips->gameObject();
  engine::Ref<engine::Text> text = tips->tips;
  w->advance(0.5);
  ASSERT_TRUE(text);
  EXPECT_GT(text->transform()->localPosition().y, 50.0f);
  // The rise is still under way at 0.5 s, and at 0.9 s the whole object is gone.
  EXPECT_LT(text->transform()->localPosition().y, 150.0f);
  w->advance(0.4);
  EXPECT_FALSE(tipsObject);

  auto* bg = dynamic_cast<classic::UI_BgTips_Ctrl*>(ui->ShowSubView("UI_BgTips", screen->gameObject()));
  ASSERT_TRUE(bg);
  ASSERT_TRUE(bg->tips);
  engine::Ref<engine::GameObject> bgObject = bg->gameObject();
  // Checked at 1.4 s and 1.6 s, on either side of the moment the background tips remove
  // themselves.
  w->advance(1.4);
  EXPECT_TRUE(bgObject);
  w->advance(0.2);
  EXPECT_FALSE(bgObject);
}

TEST_F(ScreenTest, RewardedVideosFailIntoTipsUntilTheAdsLayerAnswers) {
  bool granted = false;
  // No ads layer is installed yet and no failure callback is given, so the failure has to show up
  // as tips on the screen.
  screen->ShowRewardVideo([&] { granted = true; });
  EXPECT_FALSE(granted);
  auto* tips = screen->gameObject()->GetComponentInChildren<classic::UI_Tips_Ctrl>();
  ASSERT_TRUE(tips);
  EXPECT_EQ(tips->tips->text(), "激励视频加载失败！");

  std::string failure;
  auto ads = maw::test::FakeAds::Install();
  // Without a script the fake lets the video succeed at once, and the reward is granted inside the
  // call.
  screen->ShowRewardVideo([&] { granted = true; }, [&](const std::string& m) { failure = m; });
  EXPECT_TRUE(granted);
  ads->Script({{maw::test::FakeAds::Video::Fail, "no fill"}});
  // With a failure callback the reason goes to the caller word for word.
  screen->ShowRewardVideo([] {}, [&](const std::string& m) { failure = m; });
  EXPECT_EQ(failure, "no fill");
}

TEST(ScreenPages, SpritesComeFromTheUiPage) {
  maw::test::PackedPages pages(maw::test::FixturePath("resources/fixtures/Bundles"));
  ASSERT_TRUE(pages.ok());
  auto o = maw::test::ClassicUiOptions();
  o.config.streamingAssetsDir = pages.dir();
  {
    // The inner scope ends the world, and with it the screen that uses the sprites, before the
    // pages are unloaded.
    maw::test::TestWorld w(o);
    auto* go = engine::GameObject::Create("Screen", true);
    auto* ctrl = go->AddComponent<UI_ctrl>();
    auto star = ctrl->updateSprite("Star");
    ASSERT_TRUE(star);
    // The path is the page name, a colon and the asset name, which proves that the sprite came
    // from the page and not from the built-in images.
    EXPECT_EQ(star->path(), "ui:Star");
    EXPECT_EQ(ctrl->updateLanguage("Star"), star);
    EXPECT_EQ(ctrl->updateSprite("Nothing"), nullptr);
  }
  engine::AssetBundle::UnloadAllAssetBundles(false);
}

// A screen width and the scale expected for it.
struct NarrowCase {
  int screenWidth;
  float factor;
};

class NarrowScreenTest : public ClassicUiTest, public ::testing::WithParamInterface<NarrowCase> {
 protected:
  // Replaces the default start, so the engine is created once, with the width under test. The
  // height stays at 1920.
  void SetUp() override { Start(GetParam().screenWidth, 1920); }
};

TEST_P(NarrowScreenTest, ScalesTheNamedRootOnlyOnNarrowScreens) {
  UI_ctrl* screen = ui->ShowUIView("UI_Test");
  ASSERT_TRUE(screen);
  EXPECT_NEAR(screen->ApplyNarrowScreenScale("Scaled"), GetParam().factor, 1e-4f);
  engine::Vector3 s = screen->View("Scaled")->transform()->localScale();
  EXPECT_NEAR(s.x, GetParam().factor, 1e-4f);
  EXPECT_NEAR(s.y, GetParam().factor, 1e-4f);
  EXPECT_FLOAT_EQ(s.z, 1.0f);
  EXPECT_FLOAT_EQ(screen->View("Root")->transform()->localScale().x, 1.0f) << "only the named element";
}

// The factor is the width over 1080, capped at 1: 900 gives 0.8333, while 1080 and 1440 leave the
// element unscaled.
INSTANTIATE_TEST_SUITE_P(Widths, NarrowScreenTest,
                         ::testing::Values(NarrowCase{900, 900.0f / 1080.0f}, NarrowCase{1080, 1.0f},
                                           NarrowCase{1440, 1.0f}));

}  // namespace
