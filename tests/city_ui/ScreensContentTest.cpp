// Every City panel and item on the real content: built without a missing path, and gone without a trace.
#include <gtest/gtest.h>

#include <map>

#include "ScreensFixture.h"
#include "city/hole/PlayerBase.h"
#include "city/match/RankingMgr.h"
#include "city_ui/PanelKit.h"
#include "city_ui/RankItem.h"
#include "city_ui/SignInItem.h"
#include "engine/core/Log.h"
#include "engine/scene/Template.h"
#include "engine/tween/Tweens.h"

namespace {

using maw::test::ScreensTest;
using namespace City;

// The panel test walks this list, so a new panel is covered once its name is added here.
const char* const kPanels[] = {UIName::MainUI,         UIName::TabUI,      UIName::WorldUI,   UIName::GamingUI,
                               UIName::GuideUI,        UIName::JoystickUI, UIName::GameLoseUI, UIName::LevelRankingUI,
                               UIName::CoinUI,         UIName::HoleUI,     UIName::SignInUI,  UIName::SetUI,
                               UIName::TipUI,          UIName::GameLoadingUI, UIName::LoadingUI, UIName::GameMainUI,
                               UIName::TestSizeUI,     UIName::StickerUI,  UIName::PowerUI};

using ScreensContent = ScreensTest;

// Listeners per event, without the entries left empty (an entry stays once made).
std::map<std::string, int> Listening() {
  // Zero counts are dropped because an event that was used and released stays in the table with 0.
  // Comparing the raw tables would report that entry as a leak.
  std::map<std::string, int> out;
  for (const auto& [name, n] : EventCenter::Inst().ListenerCounts())
    if (n) out[name] = n;
  return out;
}

TEST_F(ScreensContent, EveryPanelOpensWithAllItsPartsAndLeavesNoListenerOrTweenBehind) {
  Boot();
  City::UIMgr::Inst().HideAllUI();
  w->step();
  // The baseline is taken after the menu has been hidden and a frame has passed, so the listeners
  // and tweens of the booted menu don't mask or mimic a leak.
  std::map<std::string, int> listeners = Listening();
  int tweens = engine::Tweens::ActiveCount();
  w->logs().Clear();
  for (const char* name : kPanels) {
    BaseUI* panel = City::UIMgr::Inst().ShowUI(name, UIName::DefaultLayer(name).value());
    ASSERT_TRUE(panel) << name;
    // A few frames let work that starts after opening, such as tweens, run and log its errors
    // before the panel is hidden.
    w->step(3);
    City::UIMgr::Inst().HideAllUI();
    w->step();
    EXPECT_EQ(w->logs().Count(engine::LogLevel::Error), 0) << name << ": " << (w->logs().lines().empty() ? "" : w->logs().lines().back().text);
    EXPECT_EQ(Listening(), listeners) << name;
    EXPECT_EQ(engine::Tweens::ActiveCount(), tweens) << name;
    // Emptied after each panel, so an error is charged to the panel that caused it.
    w->logs().Clear();
  }
}

TEST_F(ScreensContent, EveryItemOfThePageHasThePartsItsRowsLookUp) {
  Boot();
  w->logs().Clear();
  engine::Transform* parent = City::UIMgr::Inst().bot.get();
  // A missing template is reported and gives null, and the callers skip Init for it. The remaining
  // items are still tried in the same run.
  auto build = [&](const char* name) {
    auto t = UiItemTemplate(name);
    EXPECT_TRUE(t) << name;
    return t ? engine::Object::Instantiate(t, parent) : nullptr;
  };
  for (int i = 0; i < static_cast<int>(Common::Inst().levelItemList.size()); ++i)
    if (auto* go = build("LevItem")) go->GetComponent<LevelItem>()->Init(i);
  for (int i = 0; i < static_cast<int>(Common::Inst().classicSkinList.size()); ++i)
    if (auto* go = build("ClassicHoleItem")) go->GetComponent<ClassicHoleItem>()->Init(i);
  for (int i = 0; i < 6; ++i)
    if (auto* go = build("SignInItem")) go->GetComponent<SignInItem>()->Init(i);
  // RankItem takes a list of engine references, so the raw pointers of the ranking are wrapped
  // first.
  std::vector<engine::Ref<PlayerBase>> holes;
  for (PlayerBase* h : RankingMgr::Inst().GetRankingByScore()) holes.emplace_back(h);
  // Seven rows for eight holes, as the last place has no row on the ranking panel.
  for (int i = 0; i < 7; ++i)
    if (auto* go = build("RankItem")) go->GetComponent<RankItem>()->Init(i, holes);
  // One frame passes before the log is read, so errors from an item's first frame count too.
  w->step();
  for (const auto& l : w->logs().lines()) EXPECT_NE(l.level, engine::LogLevel::Error) << l.text;
  // This message is looked for at every log level, since a missing picture need not be logged as
  // an error.
  for (const auto& l : w->logs().lines()) EXPECT_EQ(l.text.find("has no picture"), std::string::npos) << l.text;
}

}  // namespace
