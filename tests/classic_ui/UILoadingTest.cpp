/*
 * Opens the classic loading screen in a chosen language and checks its progress bar, the runner
 * that follows the bar, and the images picked through the language table. Open builds a new world
 * each time, so one test can go through several languages. The config cache outlives a world and
 * is therefore reset around each test.
 */
#include <string>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "classic_ui/LocalizationMgr.h"
#include "classic_ui/UI_Loading_Ctrl.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Image.h"
#include "foundation/GameConfigDataBase.h"

namespace {

using classic::LanguageType;
using classic::LocalizationMgr;
using classic::UI_Loading_Ctrl;

class LoadingTest : public ::testing::Test {
 protected:
  // A table cached by an earlier test would otherwise be used here in place of this fixture's own.
  void SetUp() override { classic::GameConfigDataBase::ResetCacheForTests(); }
  void TearDown() override {
    w.reset();
    classic::GameConfigDataBase::ResetCacheForTests();
  }
  // The loading screen made after the texts of the language are loaded.
  UI_Loading_Ctrl* Open(LanguageType language, double frameTime = 1.0 / 60) {
    auto o = maw::test::ClassicUiOptions();
    o.frameTime = frameTime;
    w.reset();  // one engine at a time
    w = std::make_unique<maw::test::TestWorld>(o);
    engine::SceneManager::LoadSceneNow("UiScene");
    classic::UIMgr::Instance()->init();
    // The order matters: the language is chosen before the table is loaded, and both come before
    // the screen is shown, because the screen looks up its image names as it opens.
    LocalizationMgr::Instance()->SetLanguage(language);
    LocalizationMgr::Instance()->LoadCSV();
    return classic::UIMgr::Instance()->ShowUIView<UI_Loading_Ctrl>("UI_Loading");
  }
  std::unique_ptr<maw::test::TestWorld> w;
};

TEST_F(LoadingTest, TheBarFillsAtPointThreePerSecondAndTheRunnerEndsAtTheEnd) {
  // Frames of 0.1 seconds make the steps easy to count: each adds 0.3 * 0.1 = 0.03 to the bar.
  UI_Loading_Ctrl* loading = Open(LanguageType::English, 0.1);
  ASSERT_TRUE(loading);
  ASSERT_TRUE(loading->SliderBar);
  ASSERT_TRUE(loading->cat);
  w->step();
  EXPECT_NEAR(loading->loadSchedule, 0.03f, 1e-5f);
  EXPECT_NEAR(loading->SliderBar->fillAmount(), 0.03f, 1e-5f);
  // The runner covers 800 units centred on zero, from -400 at empty to 400 at full. After one
  // frame it stands at 0.03 * 800 - 400 = -376.
  EXPECT_NEAR(loading->cat->transform()->localPosition().x, 0.03f * 800 - 400, 1e-3f);
  EXPECT_FALSE(loading->isOver);
  w->step(32);
  EXPECT_FALSE(loading->isOver) << "33 frames of 0.1 s make 0.99";
  // The 34th frame would make 1.02, which passes the end. The bar and the runner must then stop at
  // exactly 1 and 400, even after ten more frames.
  w->step();
  EXPECT_TRUE(loading->isOver);
  w->step(10);
  EXPECT_TRUE(loading->isOver);
  EXPECT_FLOAT_EQ(loading->SliderBar->fillAmount(), 1.0f);
  EXPECT_FLOAT_EQ(loading->cat->transform()->localPosition().x, 400.0f);
  EXPECT_FLOAT_EQ(loading->cat->transform()->localPosition().y, 0.0f);
}

TEST_F(LoadingTest, ImagesNamedByTheLanguageComeFromTheBuiltInImages) {
  struct Case {
    LanguageType language;
    const char* logo;  // null: no sprite
    const char* tips;
  };
  // Traditional Chinese has no logo but shares its tips image with Simplified Chinese. French has
  // neither, so both images must stay without a sprite.
  for (const Case& c : {Case{LanguageType::ChineseSimplified, "logo_zh", "tips_zh"},
                        Case{LanguageType::English, "logo_en", "tips_en"},
                        Case{LanguageType::ChineseTraditional, nullptr, "tips_zh"},
                        Case{LanguageType::French, nullptr, nullptr}}) {
    // Names the language in a failure message, as all the cases share the same checks.
    SCOPED_TRACE(static_cast<int>(c.language));
    UI_Loading_Ctrl* loading = Open(c.language);
    ASSERT_TRUE(loading);
    const auto& logo = loading->ViewComponent<engine::Image>("Logo")->sprite();
    const auto& tips = loading->ViewComponent<engine::Image>("Slider/tips")->sprite();
    if (c.logo) {
      ASSERT_TRUE(logo);
      EXPECT_EQ(logo->path(), std::string("UGUI/UI_Images/") + c.logo);
      EXPECT_TRUE(w->logs().Contains(std::string("走我自己的加载首页图片：") + c.logo));
    } else {
      EXPECT_FALSE(logo);
    }
    if (c.tips) {
      ASSERT_TRUE(tips);
      EXPECT_EQ(tips->name(), c.tips);
    } else {
      EXPECT_FALSE(tips);
      EXPECT_FALSE(w->logs().Contains("走我自己的加载首页图片")) << "no text, no lookup";
    }
  }
}

}  // namespace
