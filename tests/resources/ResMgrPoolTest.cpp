/*
 * Tests the resource cache and the object pool on top of it, using the fixture assets in a
 * headless engine. Objects go from template to new copy, into the pool by path, and out again in
 * the order they were pushed.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/resources/TextAsset.h"
#include "engine/scene/Template.h"
#include "foundation/ResMgr.h"
#include "resources/PoolMgr.h"
#include "support/TestWorld.h"

namespace {

using classic::PoolMgr;
using classic::ResMgr;
using engine::GameObject;

// Built by a function because the world takes its options at construction, in the fixture's member
// initializer.
maw::test::TestWorld::Options FixtureAssets() {
  maw::test::TestWorld::Options o;
  o.config.assetsDir = maw::test::FixturePath("resources/fixtures");
  return o;
}

struct ResourcesFixture : ::testing::Test {
  maw::test::TestWorld w{FixtureAssets()};
};

TEST_F(ResourcesFixture, AssetCacheLoadsBuiltInResourcesByPathAndType) {
  ResMgr* res = ResMgr::Instance();
  auto crate = res->GetAssetCache<engine::Template>("Prefabs/Crate");
  ASSERT_TRUE(crate);
  EXPECT_EQ(crate->name(), "Crate");
  EXPECT_EQ(res->GetAssetCache<engine::Template>("Prefabs/Crate"), crate) << "the engine shares loaded assets";
  // The asset exists, but asking for it as another type gives null, the same answer as for a
  // missing path.
  EXPECT_EQ(res->GetAssetCache<engine::TextAsset>("Prefabs/Crate"), nullptr);
  EXPECT_EQ(res->GetAssetCache<engine::TextAsset>("Texts/missing"), nullptr);
  EXPECT_EQ(res->GetAssetCache<engine::TextAsset>("Texts/hello")->text(), "hello");
}

TEST_F(ResourcesFixture, LoadAssetBundleAsyncLoadsNothingAndNeverCallsBack) {
  bool called = false;
  ResMgr::Instance()->LoadAssetBundleAsync("prefabs", [&] { called = true; });
  // Gives a delayed callback five frames in which to show itself.
  w.step(5);
  EXPECT_FALSE(called);
}

TEST_F(ResourcesFixture, PoolHandsOutNewCopiesThenPushedObjectsOldestFirst) {
  PoolMgr* pool = PoolMgr::Instance();
  GameObject* a = pool->GetObj("Prefabs/Crate");
  ASSERT_TRUE(a);
  // A copy is named after its full pool path, not after the template, whose own name is just
  // Crate.
  EXPECT_EQ(a->name(), "Prefabs/Crate");
  EXPECT_TRUE(a->activeSelf());
  EXPECT_EQ(a->transform()->parent(), nullptr);
  EXPECT_TRUE(a->transform()->Find("Lid"));
  GameObject* b = pool->GetObj("Prefabs/Crate");
  GameObject* c = pool->GetObj("Prefabs/Crate");
  EXPECT_NE(a, b);

  pool->PushObj("Prefabs/Crate", a);
  // Pushing deactivates the object, and taking it out again activates it.
  EXPECT_FALSE(a->activeSelf());
  pool->PushObj("Prefabs/Crate", b);
  pool->PushObj("Prefabs/Crate", c);
  EXPECT_EQ(pool->poolDic.at("Prefabs/Crate").size(), 3u);
  // First in, first out: pushed as a, b, c and returned as a, b, c, with no new copies made while
  // the pool has entries.
  EXPECT_EQ(pool->GetObj("Prefabs/Crate"), a);
  EXPECT_TRUE(a->activeSelf());
  EXPECT_EQ(pool->GetObj("Prefabs/Crate"), b);
  EXPECT_EQ(pool->GetObj("Prefabs/Crate"), c);
}

TEST_F(ResourcesFixture, PoolSkipsObjectsDestroyedWhilePooledAndReportsMissingTemplates) {
  PoolMgr* pool = PoolMgr::Instance();
  GameObject* a = pool->GetObj("Prefabs/Crate");
  GameObject* b = pool->GetObj("Prefabs/Crate");
  pool->PushObj("Prefabs/Crate", a);
  pool->PushObj("Prefabs/Crate", b);
  // a was pushed first and would be next out. Once destroyed it must be passed over, so the next
  // call gives b; that leaves nothing to reuse, and the call after it makes a new copy.
  engine::Object::DestroyImmediate(a);
  EXPECT_EQ(pool->GetObj("Prefabs/Crate"), b);
  GameObject* fresh = pool->GetObj("Prefabs/Crate");
  ASSERT_TRUE(fresh);
  EXPECT_NE(fresh, b);

  // A path without a template gives null and a log line naming the path.
  EXPECT_EQ(pool->GetObj("Prefabs/Nothing"), nullptr);
  EXPECT_TRUE(w.logs().Contains("PoolMgr: no template at Prefabs/Nothing"));
}

}  // namespace
