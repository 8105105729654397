#pragma once
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "city/ai/ArrowMgr.h"
#include "city/match/AIMgr.h"
#include "city/match/RandomMgr.h"
#include "city/match/RankingMgr.h"
#include "city/ui/UIMgr.h"
#include "city_foundation/Common.h"
#include "city_foundation/EventCenter.h"
#include "city_foundation/MonoMgr.h"
#include "city_foundation/MusicMgr.h"
#include "city_foundation/ResLoaders.h"
#include "city_foundation/ResMgr.h"
#include "city_foundation/ResourceMgr.h"
#include "city_foundation/data/GameConfigDataBase.h"
#include "city_foundation/data/GameDataMgr.h"
#include "engine/core/ProcessState.h"
#include "foundation/ProcedureManager.h"
#include "platform/LocalClock.h"
#include "platform/PlayerPrefs.h"
#include "resources/ABPageMgr.h"
#include "support/TestWorld.h"

namespace maw::test {

// A headless world for the City: its own preferences folder (kept for the fixture, so a second world sees what
// the first saved), the City services fresh around each test, the pages loader set as the City boot sets it.
class CityTest : public ::testing::Test {
 protected:
  explicit CityTest(std::string assetsDir = "", double frameTime = 1.0 / 60.0)
      : assetsDir_(std::move(assetsDir)), frameTime_(frameTime) {}

  void SetUp() override {
    engine::ResetProcessState();
    Start();
  }
  void TearDown() override {
    Stop();
    engine::ResetProcessState();
  }

  void Start() {
    Stop();
    TestWorld::Options o;
    o.config.assetsDir = assetsDir_;
    o.frameTime = frameTime_;
    w = std::make_unique<TestWorld>(o);
    platform::PlayerPrefs::Open(prefs_.path());
    City::ResourceMgr::Inst().Init(City::ResLoaderFactory::Create(City::LoaderType::AB));
  }
  void Stop() {
    // Services made with the world hold its objects: they go first.
    classic::ProcedureManager::ResetForTests();
    w.reset();
    platform::PlayerPrefs::Close();
  }
  // A new world over the same preferences, with fresh City services (a program restart).
  void Restart() {
    engine::ResetProcessState();
    Start();
  }

  static std::string Stored(const std::string& key) { return platform::PlayerPrefs::GetString(key); }
  static void Store(const std::string& key, const std::string& text) { platform::PlayerPrefs::SetString(key, text); }

  std::unique_ptr<TestWorld> w;

 private:
  std::string assetsDir_;
  double frameTime_;
  TempDir prefs_;
};

}  // namespace maw::test
