#pragma once
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "classic/Common.h"
#include "classic_boot/BootFixture.h"
#include "classic_ui/UIMgr.h"
#include "classic_ui/UI_ctrl.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/resources/AudioClip.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/EventMgr.h"
#include "foundation/GameLocalMgr.h"
#include "foundation/SaveData.h"
#include "foundation/SoundMgr.h"
#include "platform/LocalClock.h"
#include "platform/PlayerPrefs.h"
#include "support/FakeAds.h"

namespace maw::test {

// The real "sceneMain" on the game's content, booted to the menu over a given save record, with the ads port
// answered by a fake. Classic bus emissions are recorded.
class ClassicScreenTest : public BootTest {
 protected:
  ClassicScreenTest() : BootTest("") {}

  void SetUp() override {
    BootTest::SetUp();
  }
  void TearDown() override {
    emitted.clear();
    payloads.clear();
    BootTest::TearDown();
    ads.reset();
    nimb::Ads::Install(nullptr);
    engine::ResetProcessState();
  }

  // A player past the first level (no hint, ads shown) with everything else at its default; the City
  // invitation waits for a day far ahead unless a test says otherwise.
  static classic::SaveData Player() {
    classic::SaveData s;
    s.SetDefult();
    s.IsNewPlayer = false;
    s.preFinishTipDay = "2099/01/01 00:00:00";
    return s;
  }

  // Boots with the record stored; returns when the menu's first frame has run.
  void BootToMenu(const classic::SaveData& save = Player(),
                  engine::SystemLanguage language = engine::SystemLanguage::ChineseSimplified) {
    Start(language);
    ads = FakeAds::Install();
    platform::PlayerPrefs::SetString("_SaveKey", classic::SaveData::GetJson(save));
    Boot();
    ASSERT_TRUE(StepUntilProcedure("Procedure_Meun"));
    Record();
    w->step();
  }

  classic::UIMgr* ui() { return classic::UIMgr::Instance(); }
  classic::GameLocalMgr& save() { return classic::GameLocalMgr::Instance(); }
  classic::Common& common() { return classic::Common::Instance(); }
  static classic::SaveData Stored() { return classic::SaveData::BeJson(StoredSave()); }

  template <class T>
  T* Screen(const std::string& name) {
    return dynamic_cast<T*>(ui()->GetViewByName(name));
  }
  // All screens again from nothing: the named one over the level, its first frame run.
  template <class T>
  T* Reopen(const std::string& name) {
    ui()->RemoveAllViews();
    w->step();
    T* s = dynamic_cast<T*>(ui()->ShowUIView(name));
    w->step();
    return s;
  }
  // A click on a wired button and its 0.2 s press animation.
  void Click(classic::UI_ctrl* screen, const std::string& path) {
    auto* b = screen->ViewComponent<engine::Button>(path);
    ASSERT_TRUE(b) << path;
    b->Press();
    w->advance(0.25);
  }
  static std::string TextAt(classic::UI_ctrl* screen, const std::string& path) {
    auto* t = screen->ViewComponent<engine::Text>(path);
    return t ? t->text() : "<no text " + path + ">";
  }
  static bool Shown(classic::UI_ctrl* screen, const std::string& path) {
    engine::GameObject* go = screen->View(path);
    return go && go->activeSelf();
  }
  static std::string SpriteAt(classic::UI_ctrl* screen, const std::string& path) {
    auto* i = screen->ViewComponent<engine::Image>(path);
    return i && i->sprite() ? i->sprite()->name() : "";
  }
  // The texts of the message overlays now on a screen, oldest first.
  static std::vector<std::string> Messages(classic::UI_ctrl* screen) {
    std::vector<std::string> out;
    for (engine::Transform* child : screen->transform()->children()) {
      const std::string& n = child->gameObject()->name();
      if (n != "UI_Tips" && n != "UI_BgTips") continue;
      engine::Transform* t = child->Find(n == "UI_Tips" ? "TipsText" : "Tip");
      if (auto* text = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr) out.push_back(n + ":" + text->text());
    }
    return out;
  }
  // The clips the effect voices hold now (the ring keeps the last eight).
  static std::vector<std::string> EffectClips() {
    std::vector<std::string> out;
    for (auto& v : classic::SoundMgr::Instance()->sounds)
      if (v && v->clip()) out.push_back(v->clip()->path());
    return out;
  }
  static bool Played(const std::string& clip) {
    auto clips = EffectClips();
    return std::find(clips.begin(), clips.end(), clip) != clips.end();
  }
  int Emitted(const std::string& event) const {
    return static_cast<int>(std::count(emitted.begin(), emitted.end(), event));
  }
  std::vector<std::string> Calls(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& c : ads->calls)
      if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
  }

  // The payload of the latest emission of the event (empty when there was none).
  std::any Last(const std::string& event) const {
    for (size_t i = emitted.size(); i-- > 0;)
      if (emitted[i] == event) return payloads[i];
    return {};
  }

  std::shared_ptr<FakeAds> ads;
  std::vector<std::string> emitted;
  std::vector<std::any> payloads;

 private:
  // Listens to every classic event the screens send.
  void Record() {
    auto* bus = classic::EventMgr::Instance();
    for (const char* name : {"updateGameBody", "stretchCamera", "updateHoleSkin", "gameRestarte", "runCamera",
                             "overGameEnd", "bossGameEnd", "updateProperty"}) {
      bus->AddListener(name, classic::event_handler::FromFunction([this](const std::string& n, const std::any& u) {
                         emitted.push_back(n);
                         payloads.push_back(u);
                       }));
    }
  }
};

}  // namespace maw::test
