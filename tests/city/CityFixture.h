#pragma once
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "city/ai/ArrowMgr.h"
#include "city/core/Common.h"
#include "city/core/EventCenter.h"
#include "city/core/MonoMgr.h"
#include "city/core/MusicMgr.h"
#include "city/core/ResMgr.h"
#include "city/core/ResLoaders.h"
#include "city/core/ResourceMgr.h"
#include "city/data/GameConfigDataBase.h"
#include "city/data/GameDataMgr.h"
#include "city/match/AIMgr.h"
#include "city/match/RandomMgr.h"
#include "city/match/RankingMgr.h"
#include "city/ui/UIMgr.h"
#include "engine/resources/AssetBundle.h"
#include "platform/LocalClock.h"
#include "platform/PlayerPrefs.h"
#include "resources/ABPageMgr.h"
#include "shell/GameConfigDataBase.h"
#include "shell/GameLocalMgr.h"
#include "shell/ProcedureManager.h"
#include "support/TestWorld.h"

namespace maw::test {

// Every process-wide City service dropped, with the shared ones the City uses (procedures, tables, pages,
// saves, the local clock).
inline void ResetCityProcessState() {
  classic::ProcedureManager::ResetForTests();
  City::ArrowMgr::ResetForTests();
  City::AIMgr::ResetForTests();
  City::RandomMgr::ResetForTests();
  City::RankingMgr::ResetForTests();
  City::UIMgr::ResetForTests();
  City::MusicMgr::ResetForTests();
  City::Common::ResetForTests();
  City::GameDataMgr::ResetForTests();
  City::ResourceMgr::ResetForTests();
  City::ResMgr::ResetForTests();
  City::EventCenter::ResetForTests();
  City::MonoMgr::ResetForTests();
  City::GameConfigDataBase::ResetCacheForTests();
  classic::GameConfigDataBase::ResetCacheForTests();
  classic::GameLocalMgr::ResetForTests();
  classic::ABPageMgr::SetUseWebSetup(false);
  engine::AssetBundle::UnloadAllAssetBundles(false);
  platform::ResetLocalClock();
}

// A headless world for the City: its own preferences folder (kept for the fixture, so a second world sees what
// the first saved), the City services fresh around each test, the pages loader set as the City boot sets it.
class CityTest : public ::testing::Test {
 protected:
  explicit CityTest(std::string assetsDir = "", double frameTime = 1.0 / 60.0)
      : assetsDir_(std::move(assetsDir)), frameTime_(frameTime) {}

  void SetUp() override {
    ResetCityProcessState();
    Start();
  }
  void TearDown() override {
    Stop();
    ResetCityProcessState();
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
    ResetCityProcessState();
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
