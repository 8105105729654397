/*
 * Gives the City screen tests a world to run in and short helpers to open, press and read panels
 * by path. Each test starts with a fake ad service, cleared screen statics and the City record
 * loaded, while a sink notes traced events with their game time. Tests then act through panels or
 * the record and judge the outcome by what is shown, stored, emitted or asked of the ads. The sink
 * and the ad fake are process-wide, so TearDown must take them out again.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "city/CityFixture.h"
#include "city/ui/UIName.h"
#include "city_foundation/EventCenter.h"
#include "city_foundation/EventName.h"
#include "city_ui/CityLabels.h"
#include "city_ui/ClassicHoleItem.h"
#include "city_ui/LevelItem.h"
#include "engine/core/EventTrace.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/LocalClock.h"
#include "support/FakeAds.h"

namespace maw::test {

// The City screens on the real content: a fresh City record, the ads fake, and every emission of the traced
// buses ("city", "city-ui", "city-sound") recorded with its game time.
class ScreensTest : public CityTest {
 protected:
  explicit ScreensTest(double frameTime = 1.0 / 60.0) : CityTest("", frameTime) {}

  void SetUp() override {
    CityTest::SetUp();
    // These statics outlive a single test, so they are cleared before it as well as after it; an
    // item selected in one test would otherwise still be current in the next.
    ResetScreenStatics();
    ads = FakeAds::Install();
    engine::EventTrace::SetSink([this](const std::string& bus, const std::string& event, const nlohmann::json& p) {
      events.push_back({bus, event, p, engine::Time::time()});
    });
    City::GameDataMgr::Inst().GetFromLocal();
  }
  void TearDown() override {
    // The sink captures this fixture, so it goes first; events emitted during the rest of the
    // teardown must not reach the event list.
    engine::EventTrace::SetSink(nullptr);
    ads.reset();
    nimb::Ads::Install(nullptr);
    CityTest::TearDown();
    ResetScreenStatics();
  }
  static void ResetScreenStatics() {
    City::CityLabels::ResetForTests();
    City::LevelItem::curLevItem.reset();
    City::ClassicHoleItem::curItem.reset();
  }

  // This is the record in memory. Stored() parses what was written out, so a test needs Stored()
  // to show that a change was saved.
  City::SaveData& save() { return City::GameDataMgr::Inst().SaveData; }
  nlohmann::json Stored() { return nlohmann::json::parse(CityTest::Stored("SaveKey")); }
  // The parse result is dereferenced unchecked, so the text must be a valid date and time.
  void SetDate(const char* text) { platform::SetLocalClockStart(*platform::ParseDateTime(text)); }

  template <class T>
  T* Open(const char* name, City::UI_Layer layer = City::UI_Layer::Bot) {
    T* panel = City::UIMgr::Inst().ShowUI<T>(name, layer);
    EXPECT_TRUE(panel) << name;
    return panel;
  }
  static bool IsOpen(const char* name) { return City::UIMgr::Inst().GetUI(name) != nullptr; }
  // The City scene booted: the menu over a level with its holes placed.
  void Boot(const char* scene = "cityScenesMain") {
    engine::SceneManager::LoadSceneNow(scene);
    w->step(2);
  }

  static engine::GameObject* Find(const engine::Component* root, const std::string& path) {
    engine::Transform* t = root->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
  }
  // False also when a parent is hidden. A missing path fails the test by itself, so an expected
  // false can't pass because of a mistyped path.
  static bool Shown(const engine::Component* root, const std::string& path) {
    engine::GameObject* go = Find(root, path);
    EXPECT_TRUE(go) << path;
    return go && go->activeInHierarchy();
  }
  static std::string TextAt(const engine::Component* root, const std::string& path) {
    engine::GameObject* go = Find(root, path);
    auto* t = go ? go->GetComponent<engine::Text>() : nullptr;
    EXPECT_TRUE(t) << path;
    return t ? t->text() : std::string();
  }
  // Calls the button directly, without simulating a pointer. A failed ASSERT leaves this helper,
  // not the test.
  static void Press(const engine::Component* root, const std::string& path) {
    engine::GameObject* go = Find(root, path);
    auto* b = go ? go->GetComponent<engine::Button>() : nullptr;
    ASSERT_TRUE(b) << path;
    b->Press();
  }

  struct Emission {
    std::string bus, event;
    nlohmann::json payload;
    double time;
  };
  int Count(const std::string& bus, const std::string& event) const {
    int n = 0;
    for (const auto& e : events) n += e.bus == bus && e.event == event;
    return n;
  }
  int Sounds(const std::string& clip) const {
    int n = 0;
    // The clip is read last because other events may not carry one. This counts requests to play,
    // whether or not the sound was switched on.
    for (const auto& e : events) n += e.bus == "city-sound" && e.event == "PlaySound" && e.payload["clip"] == clip;
    return n;
  }
  // The "city" events in order, from the given emission on.
  std::vector<std::string> CityEvents(size_t from = 0) const {
    std::vector<std::string> out;
    for (size_t i = from; i < events.size(); ++i)
      if (events[i].bus == "city") out.push_back(events[i].event);
    return out;
  }
  bool Called(const std::string& call) const {
    return std::find(ads->calls.begin(), ads->calls.end(), call) != ads->calls.end();
  }

  std::shared_ptr<FakeAds> ads;
  std::vector<Emission> events;
};

}  // namespace maw::test
