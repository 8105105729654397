/*
 * Checks how UIMgr builds its canvas with four layers, opens and closes panels by name, and how a
 * panel indexes its own controls. ShowUI creates a panel or reuses the open one and then runs its
 * Show; HideUI runs Hide, forgets the name at once and lets the object die on a later frame. The
 * tests observe this through the counters of TestPanel, through uiDic and through the "city-ui"
 * and "city-sound" trace events. A trace sink here captures local vectors by reference, so it is
 * reset before the test returns.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CityFixture.h"
#include "city/ui/UIName.h"
#include "engine/core/EventTrace.h"
#include "engine/core/GameObject.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace City {

// Counts its Show and Hide calls and whether the UI manager knew it when Show ran.
class TestPanel : public BaseUI {
 public:
  int shows = 0, hides = 0;
  bool registeredAtShow = false;
  void Show() override {
    ++shows;
    // Looks itself up under the fixed name "SetUI", so the flag means something only for a panel
    // opened by that name.
    registeredAtShow = UIMgr::Inst().GetUI("SetUI") == this;
  }
  void Hide() override { ++hides; }
};
MAW_COMPONENT_NAMED(TestPanel, "City.TestPanel") { c.Base<BaseUI>(); }

}  // namespace City

namespace {

using maw::test::CityTest;
using maw::test::FixturePath;
using namespace City;

// Runs on a small content folder of its own, which supplies the templates that the tests open by
// name.
class CityUI : public CityTest {
 protected:
  CityUI() : CityTest(FixturePath("city/fixtures/ui")) {}
  UIMgr& ui() { return UIMgr::Inst(); }
};

TEST_F(CityUI, TheCanvasAndEventSystemAreMadeOnceAndStay) {
  UIMgr& m = ui();
  ASSERT_TRUE(m.canvas);
  for (auto* layer : {m.bot.get(), m.mid.get(), m.top.get(), m.system.get()}) {
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->parent(), m.canvas.get());
  }
  ASSERT_TRUE(m.uiCamera);
  EXPECT_EQ(m.uiCamera->gameObject()->name(), "UICamera");
  EXPECT_EQ(m.GetLayerFather(UI_Layer::Top), m.top.get());
  // A value outside the four layers gives null here, whereas ShowUI puts a panel with such a value
  // on the bottom layer.
  EXPECT_EQ(m.GetLayerFather(static_cast<UI_Layer>(9)), nullptr);
  EXPECT_TRUE(engine::GameObject::Find("EventSystem(Clone)"));
  engine::SceneManager::LoadScene("Empty");
  w->step(2);
  EXPECT_TRUE(m.canvas) << "kept across scene loads";
}

TEST_F(CityUI, ShowingAnOpenPanelOnlyShowsItAgain) {
  auto* p = ui().ShowUI<TestPanel>("SetUI", UI_Layer::Mid);
  ASSERT_TRUE(p);
  EXPECT_TRUE(p->registeredAtShow) << "registered before its Show runs";
  // The second call asks for Top, but the open panel stays on Mid. The same pointer comes back and
  // Show runs once more, hence the count of 2.
  EXPECT_EQ(ui().ShowUI<TestPanel>("SetUI", UI_Layer::Top), p);
  EXPECT_EQ(p->shows, 2);
  EXPECT_EQ(p->transform()->parent(), ui().mid.get()) << "it keeps its place";
  auto* rt = engine::RectTransform::Of(p->transform());
  EXPECT_EQ(rt->offsetMin(), engine::Vector2(0, 0));
  EXPECT_EQ(rt->offsetMax(), engine::Vector2(0, 0)) << "it fills its layer";
  EXPECT_EQ(p->transform()->localScale(), engine::Vector3(1, 1, 1));
  auto* other = ui().ShowUI("Plain", static_cast<UI_Layer>(5));
  EXPECT_EQ(other, nullptr) << "a template without a panel component gives none";
  EXPECT_TRUE(w->logs().Contains("has no panel component"));
  // A name with no template gives null as well, so callers have to check the result in both cases.
  EXPECT_EQ(ui().ShowUI("NoSuchPanel", UI_Layer::Bot), nullptr);
}

TEST_F(CityUI, APanelOfAnotherLayerValueGoesToTheBottom) {
  auto* p = ui().ShowUI<TestPanel>("SetUI", static_cast<UI_Layer>(7));
  ASSERT_TRUE(p);
  EXPECT_EQ(p->transform()->parent(), ui().bot.get());
}

TEST_F(CityUI, HidingDestroysAndTheNextShowIndexesAFreshPanel) {
  // Held by Ref because the object outlives HideUI until the next step: `hides` can still be read
  // right after hiding, and the Ref turns false once the object is gone.
  engine::Ref<TestPanel> p = ui().ShowUI<TestPanel>("SetUI", UI_Layer::Mid);
  ui().HideUI("SetUI");
  EXPECT_EQ(p->hides, 1);
  EXPECT_EQ(ui().GetUI("SetUI"), nullptr);
  ui().HideUI("SetUI");  // not open: nothing
  w->step();
  EXPECT_FALSE(p);
  auto* again = ui().ShowUI<TestPanel>("SetUI", UI_Layer::Mid);
  ASSERT_TRUE(again);
  // A count of 1 shows a new instance with its own counter, not the earlier panel opened again.
  EXPECT_EQ(again->shows, 1);
  EXPECT_TRUE(again->GetControl<engine::Button>("CloseBtn"));
}

TEST_F(CityUI, HideAllClosesWhatWasOpen) {
  ui().ShowUI("SetUI", UI_Layer::Mid);
  // Opening the name twice leaves one entry, so closing everything must report a single HideUI.
  ui().ShowUI("SetUI", UI_Layer::Mid);
  std::vector<std::string> shown;
  // Installed after the panels are opened, so the log holds just the events of closing.
  engine::EventTrace::SetSink([&](const std::string& bus, const std::string& event, const nlohmann::json& p) {
    if (bus == "city-ui") shown.push_back(event + " " + p["name"].get<std::string>());
  });
  ui().HideAllUI();
  engine::EventTrace::SetSink(nullptr);
  EXPECT_TRUE(ui().uiDic.empty());
  EXPECT_EQ(shown, (std::vector<std::string>{"HideUI SetUI"}));
}

TEST_F(CityUI, ControlsAreIndexedByNameAndType) {
  auto* p = ui().ShowUI<TestPanel>("SetUI", UI_Layer::Bot);
  ASSERT_TRUE(p);
  // One object can carry several controls. CloseBtn has a button and an image, stored under one
  // key and told apart by the requested type; a missing type or name gives null.
  EXPECT_TRUE(p->GetControl<engine::Button>("CloseBtn"));
  EXPECT_TRUE(p->GetControl<engine::Image>("CloseBtn"));
  EXPECT_EQ(p->GetControl<engine::Text>("CloseBtn"), nullptr);
  EXPECT_EQ(p->GetControl<engine::Text>("Nothing"), nullptr);
  EXPECT_EQ(p->controlDic.at("CloseBtn").size(), 2u);
  EXPECT_EQ(p->controlDic.at("Title").size(), 2u) << "two texts of one name";
  EXPECT_EQ(p->GetControl<engine::Text>("Title")->text(), "Set");
  for (const char* n : {"Switch", "Bar", "List", "Field"}) EXPECT_EQ(p->controlDic.count(n), 1u) << n;
  EXPECT_EQ(p->controlDic.count("Hidden"), 0u) << "inactive controls are left out";
}

TEST_F(CityUI, ButtonsClickWithASoundAndShrinkWhilePressed) {
  // Clicks go through the sound switch, so with it off the list of sounds would stay empty.
  GameDataMgr::Inst().SaveData.soundIsOpen = true;
  auto* p = ui().ShowUI<TestPanel>("SetUI", UI_Layer::Bot);
  auto* button = p->GetControl<engine::Button>("CloseBtn");
  w->step();
  std::vector<std::string> sounds;
  engine::EventTrace::SetSink([&](const std::string& bus, const std::string&, const nlohmann::json& payload) {
    if (bus == "city-sound") sounds.push_back(payload["clip"]);
  });
  // The button sits at the centre of the screen (1080 x 1920).
  w->pointerDown({540, 960});
  // Leaves the shrinking time to finish, so the scale is measured at its end value of 0.9.
  w->advance(0.1);
  w->step();
  EXPECT_NEAR(button->transform()->localScale().x, 0.9f, 1e-4);
  EXPECT_NEAR(button->transform()->localScale().y, 0.9f, 1e-4);
  // Releasing over the button completes the click and brings the scale back to 1.
  w->pointerUp({540, 960});
  w->advance(0.1);
  w->step();
  engine::EventTrace::SetSink(nullptr);
  EXPECT_NEAR(button->transform()->localScale().x, 1.0f, 1e-4);
  EXPECT_EQ(sounds, (std::vector<std::string>{"UI_Click"}));
}

}  // namespace
