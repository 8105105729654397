#pragma once
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "classic_boot/GameLanch.h"
#include "engine/core/Engine.h"
#include "engine/core/ProcessState.h"
#include "engine/resources/AssetBundle.h"
#include "engine/scene/SceneManager.h"
#include "foundation/GameConfigDataBase.h"
#include "foundation/GameLocalMgr.h"
#include "foundation/ProcedureManager.h"
#include "platform/PlayerPrefs.h"
#include "resources/ABPageMgr.h"
#include "support/TestWorld.h"

namespace maw::test {

// Boots a "sceneMain" in the headless harness. The preferences live in a folder of the fixture, so a second
// world started in the same test sees what the first one saved. Process-wide state (save manager, procedure
// manager, config tables, pages) is reset around each test.
class BootTest : public ::testing::Test {
 protected:
  // assetsDir: empty for the game's own content.
  explicit BootTest(std::string assetsDir) : assetsDir_(std::move(assetsDir)) {}

  void SetUp() override { ResetProcessState(); }
  void TearDown() override {
    Stop();
    ResetProcessState();
  }

  void Start(engine::SystemLanguage language = engine::SystemLanguage::English) {
    Stop();
    TestWorld::Options o;
    o.config.assetsDir = assetsDir_;
    o.config.language = language;
    w = std::make_unique<TestWorld>(o);
    platform::PlayerPrefs::Open(prefs_.path());
  }
  void Stop() {
    // The procedures go first: their hooks must not run against a dead world.
    classic::ProcedureManager::ResetForTests();
    w.reset();
    platform::PlayerPrefs::Close();
    classic::GameLocalMgr::ResetForTests();
  }
  void Boot() { engine::SceneManager::LoadSceneNow("sceneMain"); }

  // The current procedure's class name, as the boot component shows it.
  std::string Procedure() const {
    auto* boot = engine::Object::FindObject<classic::GameLanch>();
    return boot ? boot->curProcedure() : std::string();
  }
  // Frames until the named procedure is current (at most limit frames); false when it never came.
  bool StepUntilProcedure(const std::string& name, int limit = 1200) {
    for (int i = 0; i < limit && Procedure() != name; ++i) w->step();
    return Procedure() == name;
  }
  static std::string StoredSave() { return platform::PlayerPrefs::GetString("_SaveKey"); }

  std::unique_ptr<TestWorld> w;

 private:
  static void ResetProcessState() {
    // The procedures go first (their hooks must not outlive the services), then everything else at once.
    classic::ProcedureManager::ResetForTests();
    engine::ResetProcessState();
  }

  std::string assetsDir_;
  TempDir prefs_;
};

}  // namespace maw::test
