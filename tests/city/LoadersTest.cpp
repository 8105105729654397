/*
 * Tests how City code gets its assets and its component singletons: the loader kinds behind
 * IResLoader, page requests through ResourceMgr, built-in assets through ResMgr, and the two
 * singleton bases. A loader works in two steps, first the names by SetABPath and SetAssetPath,
 * then LoadRes to fetch. CityTest's SetUp has already given ResourceMgr the page manager, so
 * Request can be called at once. Asynchronous loads and destroyed objects are checked only after
 * the world has been stepped.
 */
#include <gtest/gtest.h>

#include "CityFixture.h"
#include "city_foundation/PathData.h"
#include "city_foundation/ResLoaders.h"
#include "engine/core/GameObject.h"
#include "engine/resources/AssetBundle.h"
#include "engine/resources/TextAsset.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"

namespace {

using maw::test::CityTest;
using namespace City;

class Loaders : public CityTest {};

TEST_F(Loaders, TheFactoryMakesEachKindAndOnlyThePageManagerDelivers) {
  auto res = ResLoaderFactory::Create(LoaderType::Resource);
  auto asset = ResLoaderFactory::Create(LoaderType::Asset);
  auto ab = ResLoaderFactory::Create(LoaderType::AB);
  EXPECT_TRUE(dynamic_cast<ResLoader*>(res.get()));
  EXPECT_TRUE(dynamic_cast<AssetLoader*>(asset.get()));
  // The cast gives the base-class address, which may differ from that of the full object, so that
  // like is compared with like.
  EXPECT_EQ(ab.get(), static_cast<IResLoader*>(classic::ABPageMgr::Instance()));
  // A value outside the enum gives null instead of some default loader.
  EXPECT_EQ(ResLoaderFactory::Create(static_cast<LoaderType>(7)), nullptr);
  // res still holds the first loader, so its address cannot have been reused for the new one.
  EXPECT_NE(ResLoaderFactory::Create(LoaderType::Resource), res) << "a new loader each time";

  for (IResLoader* loader : {res.get(), asset.get(), ab.get()}) {
    loader->SetABPath("prefabs", "PlayerRoot");
    loader->SetAssetPath(AssetPathData::PrefabsPath, "Player/PlayerRoot");
    EXPECT_EQ(loader->AbPageName(), "prefabs");
    EXPECT_EQ(loader->AbResName(), "PlayerRoot");
    EXPECT_EQ(loader->AssetPath(), AssetPathData::PrefabsPath);
    EXPECT_EQ(loader->AssetResName(), "Player/PlayerRoot");
  }
  // These loaders keep the names they are given but deliver nothing; the same request succeeds
  // through the page manager.
  EXPECT_FALSE(res->LoadRes<engine::Template>());
  EXPECT_FALSE(asset->LoadRes<engine::Template>());
  EXPECT_TRUE(ab->LoadRes<engine::Template>());
  bool called = false;
  asset->InitRes([&] { called = true; });
  EXPECT_TRUE(called) << "the asset-tree loader's start-up calls back";
  called = false;
  // The Resource loader returns without calling back, so work hung on its callback would not have
  // run by this point.
  res->InitRes([&] { called = true; });
  EXPECT_FALSE(called);
}

TEST_F(Loaders, APageAssetComesFromItsPageReadOnce) {
  ResourceMgr& rm = ResourceMgr::Inst();
  auto a = rm.Request<engine::Template>("prefabs", "PlayerRoot", AssetPathData::PrefabsPath, "Player/PlayerRoot");
  // Counted after the first request, which may itself open the page; only a second reading would
  // change the number.
  size_t pages = engine::AssetBundle::GetAllLoadedAssetBundles().size();
  auto b = rm.Request<engine::Template>("prefabs", "PlayerRoot", AssetPathData::PrefabsPath, "Player/PlayerRoot");
  ASSERT_TRUE(a);
  EXPECT_EQ(a, b) << "the same template, not instantiated";
  EXPECT_EQ(engine::AssetBundle::GetAllLoadedAssetBundles().size(), pages) << "the page file is read once";
  EXPECT_EQ(rm.loaderBase->AbResName(), "PlayerRoot") << "the names stay until the next request";
  // A missing asset in a known page and a missing page both give null rather than an exception.
  EXPECT_FALSE(rm.Request<engine::Template>("prefabs", "NoSuchThing", AssetPathData::PrefabsPath, "X"));
  EXPECT_FALSE(rm.Request<engine::Template>("nosuchpage", "PlayerRoot", AssetPathData::PrefabsPath, "X"));
}

TEST_F(Loaders, BuiltInTextComesAsItIsAndTemplatesAsNewInstances) {
  ResMgr& rm = ResMgr::Inst();
  auto text = rm.Load<engine::TextAsset>("Gulpvale/Excels/Victim");
  ASSERT_TRUE(text);
  // rfind with position 0 looks only at the start of the text, so this asks whether it begins with
  // the header.
  EXPECT_EQ(text->text().rfind("id,name", 0), 0u);
  engine::GameObject* first = rm.Load<engine::GameObject>("Gulpvale/Prefabs/Player/ScoreIndicator");
  // The second argument becomes the parent of the new instance.
  engine::GameObject* second = rm.Load<engine::GameObject>("Gulpvale/Prefabs/Player/ScoreIndicator", first->transform());
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, second);
  EXPECT_EQ(second->transform()->parent(), first->transform());
  EXPECT_FALSE(rm.Load<engine::GameObject>("Gulpvale/Nothing/Here"));
  EXPECT_FALSE(rm.Load<engine::GameObject>("Gulpvale/Excels/Victim")) << "text is not a template";
}

TEST_F(Loaders, AnAsynchronousLoadAnswersOnALaterFrameWithAFreshInstance) {
  engine::GameObject* got = nullptr;
  int calls = 0;
  ResMgr::Inst().LoadAsync<engine::GameObject>("Gulpvale/Prefabs/Player/ScoreIndicator", [&](engine::GameObject* go) {
    got = go;
    ++calls;
  });
  // Callers can rely on the callback not running inside LoadAsync, so code after the request still
  // runs first.
  EXPECT_EQ(calls, 0) << "not within the request";
  // Three frames leave some room; the exact count below also catches a callback that comes twice.
  w->step(3);
  ASSERT_EQ(calls, 1);
  ASSERT_TRUE(got);
  // The "(Clone)" ending marks an instance, not the template itself.
  EXPECT_EQ(got->name(), "ScoreIndicator(Clone)");
  std::shared_ptr<engine::TextAsset> text;
  ResMgr::Inst().LoadAsync<engine::TextAsset>("Gulpvale/Excels/Victim", [&](std::shared_ptr<engine::TextAsset> t) { text = t; });
  w->step(3);
  EXPECT_TRUE(text);
}

class SingletonsTest : public CityTest {};

class Auto : public SingletonAutoMono<Auto> {};
class Scene1 : public SingletonMono<Scene1> {};

TEST_F(SingletonsTest, AutoMonoMakesAKeptObjectAndASecondComponentRemovesItself) {
  Auto* a = Auto::Inst();
  ASSERT_TRUE(a);
  // The object is named after the type, with a dot between namespace and class, so moving Auto to
  // another namespace changes this text.
  EXPECT_EQ(a->gameObject()->name(), "(anonymous namespace).Auto");
  EXPECT_EQ(Auto::Inst(), a);
  // A Ref turns false once its object is destroyed, which makes the check after the step possible;
  // a raw pointer would dangle.
  engine::Ref<engine::GameObject> other = engine::GameObject::Create("other");
  other->AddComponent<Auto>();
  w->step();
  EXPECT_FALSE(other) << "the second component's object is destroyed";
  EXPECT_EQ(Auto::Inst(), a);
  EXPECT_EQ(ABLoader::Inst()->gameObject()->name(), "City.ABLoader");
  // An ordinary object would go with its scene; the singleton's object has to survive the change.
  engine::SceneManager::LoadScene("Sandbox");
  w->step(2);
  EXPECT_EQ(Auto::Inst(), a) << "kept across scene loads";
}

TEST_F(SingletonsTest, MonoTakesTheNewestComponentAndAGoneOneCountsAsAbsent) {
  // Unlike the auto kind, this base makes nothing by itself: Inst is null until some component is
  // added.
  EXPECT_EQ(Scene1::Inst(), nullptr);
  engine::GameObject* g1 = engine::GameObject::Create("a");
  Scene1* first = g1->AddComponent<Scene1>();
  EXPECT_EQ(Scene1::Inst(), first);
  Scene1* second = engine::GameObject::Create("b")->AddComponent<Scene1>();
  EXPECT_EQ(Scene1::Inst(), second);
  EXPECT_TRUE(g1->alive()) << "the older one stays";
  engine::Object::Destroy(second->gameObject());
  w->step();
  // The older component is still alive but does not take over again, so callers must be ready for
  // null.
  EXPECT_EQ(Scene1::Inst(), nullptr);
}

}  // namespace
