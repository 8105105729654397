// The settings panel, the tip, the loading screens, the test panel, the chooser and the label table.
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "city/hole/City_PlayerCtrl.h"
#include "city/match/RandomMgr.h"
#include "city/match/RankingMgr.h"
#include "city_foundation/MusicMgr.h"
#include "city_ui/GameLoadingUI.h"
#include "city_ui/LoadingUI.h"
#include "city_ui/SetUI.h"
#include "city_ui/TestSizeUI.h"
#include "city_ui/TipUI.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace {

using maw::test::ScreensTest;
using namespace City;

class SmallPanels : public ScreensTest {
 protected:
  // An eighth of a second is exact in binary, so the tests can name the very frame in which a
  // panel closes.
  SmallPanels() : ScreensTest(0.125) {}
};

TEST_F(SmallPanels, SettingsSwitchesAreSavedAtOnceAndTheMusicSwitchMutesNow) {
  Boot();
  ASSERT_TRUE(MusicMgr::Inst().bkMusic);
  // Set before opening, because the panel takes its switch states from the record when it opens.
  save().shakeIsOpen = false;
  auto* set = Open<SetUI>(UIName::SetUI, UI_Layer::Mid);
  EXPECT_FALSE(set->shakeIsOpen);
  EXPECT_TRUE(Shown(set, "PanelImg/ShakeBtn/IsCloseImg"));
  EXPECT_FALSE(Shown(set, "PanelImg/MusicBtn/IsCloseImg"));

  Press(set, "PanelImg/MusicBtn");
  EXPECT_EQ(Stored()["musicIsOpen"], false);
  // No frame has run since the press, so the mute comes from the press itself and not from a later
  // update.
  EXPECT_TRUE(MusicMgr::Inst().bkMusic->mute());
  EXPECT_TRUE(Shown(set, "PanelImg/MusicBtn/IsCloseImg"));
  Press(set, "PanelImg/SoundBtn");
  EXPECT_EQ(Stored()["soundIsOpen"], false);
  Press(set, "PanelImg/ShakeBtn");
  EXPECT_EQ(Stored()["shakeIsOpen"], true);
  EXPECT_FALSE(Shown(set, "PanelImg/ShakeBtn/IsCloseImg"));
  // Each press asks for the click sound, and the payload tells whether it was played. Music and
  // sound clicks are heard, the shake click comes after the sound was switched off, so the sum is
  // 2. Counting must happen before the music switch is pressed again.
  int played = 0;
  for (const auto& e : events)
    if (e.event == "PlaySound" && e.payload["clip"] == "UI_Click") played += e.payload["played"].get<bool>();
  EXPECT_EQ(played, 2) << "the click of the sound switch itself is the last one heard";
  Press(set, "PanelImg/MusicBtn");
  EXPECT_FALSE(MusicMgr::Inst().bkMusic->mute());
  Press(set, "PanelImg/CloseBtn");
  EXPECT_FALSE(IsOpen(UIName::SetUI));
}

TEST_F(SmallPanels, ATipRisesAndFadesInASecondAndASecondTipReusesThePanel) {
  TipUI::Show("当前金币不足");
  auto* tip = City::UIMgr::Inst().GetUI<TipUI>(UIName::TipUI);
  ASSERT_TRUE(tip);
  w->advance(0.5);
  EXPECT_GT(tip->tipTrans->localPosition().y, 10.0f);
  // Half a second of the first tip is gone by now. The new text doesn't restart the clock: the
  // panel is still open at 0.875 s and closed at 1.0 s, so the second tip shows for just half a
  // second.
  TipUI::Show("当前钻石不足");
  EXPECT_EQ(City::UIMgr::Inst().GetUI<TipUI>(UIName::TipUI), tip);
  EXPECT_EQ(tip->tipTxt->text(), "当前钻石不足");
  w->advance(0.375);
  EXPECT_TRUE(IsOpen(UIName::TipUI));
  w->advance(0.125);
  EXPECT_FALSE(IsOpen(UIName::TipUI)) << "the first tip's second has passed";

  TipUI::Show("关卡未解锁~", UI_Layer::Bot);
  // Fetched again because the panel behind the old pointer has been closed.
  tip = City::UIMgr::Inst().GetUI<TipUI>(UIName::TipUI);
  // Seven of the tip's eight frames. A tip that runs undisturbed is nearly at its full height and
  // almost transparent by now.
  w->advance(0.875);
  EXPECT_GT(tip->tipTrans->localPosition().y, 240.0f);
  EXPECT_LT(tip->tipTxt->color().a, 0.22f);
  EXPECT_LT(tip->tipImg->color().a, 0.23f);
  w->advance(0.125);
  EXPECT_FALSE(IsOpen(UIName::TipUI));
}

TEST_F(SmallPanels, TheLoadingBarCountsTheOpponentsAndOpensTheCountdownAfterThreeAndAHalfSeconds) {
  auto* loading = Open<GameLoadingUI>(UIName::GameLoadingUI);
  EXPECT_EQ(TextAt(loading, "PanelImg/LoadTxt"), "0/7");
  EXPECT_EQ(loading->loadBar->maxValue(), 7);
  w->step();
  EXPECT_EQ(loading->loadTxt->text(), "0/7");
  // Together with the first frame this makes 1.625 s. Seven opponents in 3.5 s is one every half
  // second, so 3.25 of them are due and 3 are shown.
  w->advance(1.5);
  EXPECT_EQ(loading->loadTxt->text(), "3/7");
  w->advance(1.75);
  EXPECT_TRUE(IsOpen(UIName::GameLoadingUI)) << "27 frames of an eighth";
  // The 28th frame completes 28 x 0.125 = 3.5 s, and in it the countdown replaces the loading
  // panel.
  w->step();
  EXPECT_TRUE(IsOpen(UIName::GuideUI));
  EXPECT_FALSE(IsOpen(UIName::GameLoadingUI));
  EXPECT_EQ(City::UIMgr::Inst().GetUI(UIName::GuideUI)->transform()->parent(), City::UIMgr::Inst().top.get());
}

TEST_F(SmallPanels, ThePlainLoadingBarIsOverAfterOneAtPointThreeASecond) {
  auto* loading = Open<LoadingUI>(UIName::LoadingUI);
  // At 0.3 a second the bar stands at 0.975 here, and the tolerance is about one frame's worth,
  // 0.0375. Another quarter second would make 1.05, which is held at exactly 1.
  w->advance(3.25);
  EXPECT_FALSE(loading->IsOver());
  EXPECT_NEAR(loading->loadBar->value(), 0.3f * 3.25f, 0.04f);
  w->advance(0.25);
  EXPECT_TRUE(loading->IsOver());
  EXPECT_EQ(loading->loadTime, 1.0f);
}

TEST_F(SmallPanels, TheSizeTestGrowsThePlayersHoleAndShowsItsLevel) {
  // The panel acts on the player's hole, so a booted level has to exist before it opens.
  Boot();
  auto* test = Open<TestSizeUI>(UIName::TestSizeUI, UI_Layer::Top);
  w->step();
  EXPECT_EQ(TextAt(test, "PanelImg/LevNumTxt"), "1");
  Press(test, "PanelImg/UpLevBtn");
  // The hole's size and the panel's text are read after a frame, not straight after the press.
  w->step();
  EXPECT_EQ(RankingMgr::Inst().GetPlayer()->BodySize(), 2);
  EXPECT_EQ(TextAt(test, "PanelImg/LevNumTxt"), "2");
}

TEST_F(SmallPanels, TheChooserLeadsToEitherMode) {
  struct Case {
    const char* button;
    const char* scene;
  } cases[] = {{"BlackBtn", "sceneMain"}, {"CityBtn", "cityScenesMain"}};
  for (const Case& c : cases) {
    // The chooser scene is loaded anew for each case, because the previous press left it.
    Boot("sceneChoose");
    auto* chooser = City::UIMgr::Inst().GetUI(UIName::GameMainUI);
    ASSERT_TRUE(chooser);
    EXPECT_EQ(TextAt(chooser, "CityBtn/Label"), "City");
    Press(chooser, c.button);
    EXPECT_FALSE(IsOpen(UIName::GameMainUI));
    // The panel is gone on the press itself, but the new scene is looked for after one more frame.
    w->step();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), c.scene);
  }
}

TEST(CityLabelTable, EachLanguageHasItsOwnCaptionsAndOthersReadEnglish) {
  EXPECT_EQ(CityLabels::LanguageFor(static_cast<int>(engine::SystemLanguage::Chinese)), CityLanguage::ChineseSimplified);
  EXPECT_EQ(CityLabels::LanguageFor(static_cast<int>(engine::SystemLanguage::ChineseTraditional)),
            CityLanguage::ChineseTraditional);
  // Stands for the languages without a column of their own, which fall back to English.
  EXPECT_EQ(CityLabels::LanguageFor(static_cast<int>(engine::SystemLanguage::Japanese)), CityLanguage::English);
  // The table is loaded through the engine's resources, which need a world.
  maw::test::TestWorld w;
  auto table = engine::Resources::Load<engine::TextAsset>(CityLabels::kTable);
  ASSERT_TRUE(table);
  auto zhCN = CityLabels::Parse(table->text(), CityLanguage::ChineseSimplified);
  auto zhTW = CityLabels::Parse(table->text(), CityLanguage::ChineseTraditional);
  auto en = CityLabels::Parse(table->text(), CityLanguage::English);
  EXPECT_EQ(zhCN["MainUI/StartBtn"], "开始游戏");
  EXPECT_EQ(zhTW["MainUI/StartBtn"], "開始遊戲");
  EXPECT_EQ(en["MainUI/StartBtn"], "Play");
  // Equal sizes catch a caption that was added for one language and forgotten in another.
  EXPECT_EQ(en.size(), zhCN.size());
  // A table without a column for the requested language throws, so a broken header can't pass as a
  // table of empty captions.
  EXPECT_THROW(CityLabels::Parse("id,text\n", CityLanguage::English), std::runtime_error);
  // Every name a hole can carry shows in each language; in Simplified Chinese as the game gives it.
  std::vector<std::string> names = City::RandomMgr::names();
  // The player's own name isn't among the random opponent names, so it is added to be checked with
  // them.
  names.push_back("玩家");
  for (const std::string& name : names) {
    EXPECT_EQ(zhCN["Name/" + name], name);
    EXPECT_FALSE(zhTW["Name/" + name].empty()) << name;
    EXPECT_FALSE(en["Name/" + name].empty()) << name;
  }
  EXPECT_EQ(en["Name/玩家"], "You");
}

}  // namespace
