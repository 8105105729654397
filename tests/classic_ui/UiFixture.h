#pragma once
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "classic_ui/UIMgr.h"
#include "engine/scene/SceneManager.h"
#include "support/TestWorld.h"

namespace maw::test {

// The classic UI fixture: a scene with a camera canvas ("Canvas") and an event system, fixture screens under
// UGUI/UI_Prefabs, fixture images, clips and a LanguageConfig table. UIMgr is initialised on it.
inline TestWorld::Options ClassicUiOptions(int screenWidth = 1080, int screenHeight = 1920) {
  TestWorld::Options o;
  o.config.assetsDir = FixturePath("classic_ui/fixtures/assets");
  o.config.screenWidth = screenWidth;
  o.config.screenHeight = screenHeight;
  return o;
}

class ClassicUiTest : public ::testing::Test {
 protected:
  void SetUp() override { Start(); }
  void Start(int screenWidth = 1080, int screenHeight = 1920) {
    w = std::make_unique<TestWorld>(ClassicUiOptions(screenWidth, screenHeight));
    engine::SceneManager::LoadSceneNow("UiScene");
    ui = classic::UIMgr::Instance();
    ui->init();
    w->step();  // the canvas takes its place on the screen
  }
  void TearDown() override { w.reset(); }

  std::unique_ptr<TestWorld> w;
  classic::UIMgr* ui = nullptr;
};

}  // namespace maw::test
