#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "classic/Common.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/resources/AssetBundle.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Template.h"
#include "foundation/ConfigRecords.h"
#include "foundation/GameLocalMgr.h"
#include "support/TestWorld.h"

namespace classic_test {

// A fresh world whose config tables come from tests/classic/fixtures (known values), while templates,
// materials and every other resource come from the game's assets.
class ClassicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset();
    std::string assets = engine::Resources::root();
    engine::Resources::SetRoot(maw::test::FixturePath("classic/fixtures/Resources"));
    classic::Common::Instance();
    classic::GameConfigDataBase::GetConfigDatas<classic::HoleLevel>();
    engine::Resources::SetRoot(assets);
  }
  void TearDown() override { Reset(); }

  static void Reset() {
    // Pages, tables and services stay across engines; each test starts from scratch.
    engine::ResetProcessState();
  }

  static std::shared_ptr<engine::Template> LoadTemplate(const std::string& path) {
    auto t = engine::Resources::Load<engine::Template>(path);
    EXPECT_TRUE(t) << path;
    return t;
  }

  static engine::GameObject* Spawn(const std::string& path) {
    auto t = LoadTemplate(path);
    return t ? engine::Object::Instantiate(t) : nullptr;
  }

  maw::test::TestWorld world;
};

}  // namespace classic_test
