/*
 * Exercises the asset page manager against packed fixture bundles, inside a headless engine whose
 * frames the tests step by hand. The tests cover blocking and callback-based loads, unloading, the
 * device start-up and the web start-up that downloads pages first. File read counts, the list of
 * loaded bundles and captured logs show not just that an asset arrived but how often and in what
 * order files were opened. The bundles, the read counts and the web flag are static state that
 * outlives a test's world, so the fixture resets them around each test.
 */
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "resources/PackedPages.h"
#include "engine/core/GameObject.h"
#include "engine/resources/AssetBundle.h"
#include "engine/resources/AssetBundleManifest.h"
#include "engine/resources/Sprite.h"
#include "engine/resources/TextAsset.h"
#include "engine/scene/SceneManager.h"
#include "platform/WebRequest.h"
#include "resources/ABPageMgr.h"
#include "resources/PageDownloader.h"
#include "support/MawRun.h"
#include "support/TestWorld.h"

namespace {

using classic::ABPageMgr;
using classic::LocalPageDownloader;
using engine::AssetBundle;
using maw::test::FixturePath;

// The packed pages are built once for the suite and shared by its tests, while each test gets its
// own world.
class PagesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { pages_ = new maw::test::PackedPages(FixturePath("resources/fixtures/Bundles")); }
  static void TearDownTestSuite() {
    delete pages_;
    pages_ = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(pages_->ok());
    maw::test::TestWorld::Options o;
    o.config.assetsDir = FixturePath("resources/fixtures");
    o.config.streamingAssetsDir = pages_->dir();
    w = std::make_unique<maw::test::TestWorld>(o);
    // Reset after the world is built, so the counts cover only what the test itself loads.
    AssetBundle::ResetFileReadCounts();
    ABPageMgr::SetUseWebSetup(false);
  }
  // Also works when SetUp stopped early and w is still null. Bundles and the web flag are static,
  // so without this they would carry over into the next test.
  void TearDown() override {
    w.reset();
    AssetBundle::UnloadAllAssetBundles(false);
    ABPageMgr::SetUseWebSetup(false);
  }

  ABPageMgr* mgr() { return ABPageMgr::Instance(); }
  static int Reads(const std::string& page) { return AssetBundle::FileReadCount(pages_->File(page)); }
  static std::vector<std::string> LoadOrder() {
    std::vector<std::string> out;
    for (auto& b : AssetBundle::GetAllLoadedAssetBundles()) out.push_back(b->name());
    return out;
  }
  // Frames until done() holds, at most limit.
  void StepUntil(const std::function<bool()>& done, int limit = 60) {
    // Reaching the limit is not a failure in itself, so callers must check the result afterwards.
    // The condition is tested before each step, so one that already holds costs no frames.
    for (int i = 0; i < limit && !done(); ++i) w->step();
  }

  static maw::test::PackedPages* pages_;
  std::unique_ptr<maw::test::TestWorld> w;
};
maw::test::PackedPages* PagesTest::pages_ = nullptr;

// Expected load order for a request for prefabs: the main page first, since it supplies the
// manifest, then the dependencies, then the page itself.
const std::vector<std::string> kPrefabsChain{"Android", "common", "ui", "prefabs"};

TEST_F(PagesTest, SyncLoadsReadEachFileOnceWithDependenciesFirst) {
  auto item = mgr()->LoadABPageRes<engine::TextAsset>("prefabs", "Item");
  ASSERT_TRUE(item);
  EXPECT_EQ(item->text(), "item");
  // The untyped and type_info forms must reuse the bundle from the first call; the read counts
  // below would be 2 or more otherwise.
  EXPECT_TRUE(mgr()->LoadABPageRes("prefabs", "Item"));
  EXPECT_TRUE(mgr()->LoadABPageRes("prefabs", "Item", typeid(engine::TextAsset)));
  EXPECT_EQ(LoadOrder(), kPrefabsChain);
  for (const std::string& page : kPrefabsChain) EXPECT_EQ(Reads(page), 1) << page;
  // audio is not in the dependency chain of prefabs, so it must stay untouched.
  EXPECT_EQ(Reads("audio"), 0);
  ASSERT_TRUE(mgr()->abManifest);
  EXPECT_EQ(mgr()->mainPage->name(), ABPageMgr::MainABPageName());
  EXPECT_EQ(mgr()->pagePath, pages_->dir());

  auto sprites = mgr()->LoadAssetWithSubAssets<engine::Sprite>("ui", "Icons");
  ASSERT_EQ(sprites.size(), 2u);
  EXPECT_EQ(sprites[0]->name(), "Coin");
  EXPECT_EQ(sprites[1]->name(), "Gem");
  EXPECT_EQ(mgr()->LoadABPageRes<engine::Sprite>("prefabs", "Item"), nullptr) << "another type gives none";
}

TEST_F(PagesTest, UnloadingKeepsAssetsAndTheManifest) {
  mgr()->UnloadABPackage("audio");  // not loaded: nothing happens
  EXPECT_TRUE(mgr()->abPageDic.empty());

  auto shared = mgr()->LoadABPageRes<engine::TextAsset>("common", "Shared");
  ASSERT_TRUE(shared);
  mgr()->UnloadABPackage("common");
  EXPECT_EQ(mgr()->abPageDic.count("common"), 0u);
  EXPECT_EQ(shared->text(), "shared") << "loaded assets stay valid";
  EXPECT_TRUE(mgr()->LoadABPageRes<engine::TextAsset>("common", "Shared"));
  // One read for the first load and one after the unload give 2.
  EXPECT_EQ(Reads("common"), 2) << "a forgotten page is read again";

  mgr()->UnloadAllABPackage();
  EXPECT_TRUE(mgr()->abPageDic.empty());
  EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
  ASSERT_TRUE(mgr()->mainPage);
  // The main page object is kept but its bundle is unloaded, while the manifest taken from it
  // remains usable.
  EXPECT_FALSE(mgr()->mainPage->isLoaded());
  ASSERT_TRUE(mgr()->abManifest);
  EXPECT_TRUE(mgr()->LoadABPageRes<engine::TextAsset>("prefabs", "Item")) << "the kept manifest still serves";
  // Dependencies now come from the kept manifest, so the main page is not opened a second time and
  // is missing from the load order below.
  EXPECT_EQ(Reads("Android"), 1);
  EXPECT_EQ(LoadOrder(), (std::vector<std::string>{"common", "ui", "prefabs"}));
}

TEST_F(PagesTest, AsyncLoadsOfOnePageShareOneFileLoad) {
  std::vector<std::string> calls;
  mgr()->LoadABPageAsync("prefabs", [&] { calls.push_back("first"); });
  mgr()->LoadABPageAsync("prefabs", [&] { calls.push_back("second"); });
  EXPECT_TRUE(mgr()->isAnsycLoadMainPage);
  // Each request has its own entry while it waits, even though both want the same page; the
  // entries go once the callbacks have run.
  EXPECT_EQ(mgr()->ieList.size(), 2u);
  EXPECT_TRUE(calls.empty());
  StepUntil([&] { return calls.size() == 2; });
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(LoadOrder(), kPrefabsChain) << "dependencies come in before the page";
  for (const std::string& page : kPrefabsChain) EXPECT_EQ(Reads(page), 1) << page;
  EXPECT_TRUE(mgr()->ieList.empty());
  EXPECT_TRUE(mgr()->abPageDic.at("prefabs"));
  EXPECT_EQ(w->logs().Count(engine::LogLevel::Error), 0) << "no page file was asked for twice";
}

TEST_F(PagesTest, AsyncAssetLoadsGiveTheAssetOrNoneForAnotherType) {
  std::shared_ptr<engine::TextAsset> text;
  std::shared_ptr<engine::Sprite> sprite;
  // sprite starts out null and is expected to end null, so this flag is what tells a callback with
  // no asset from a callback that never ran.
  bool spriteCalled = false;
  std::shared_ptr<engine::Asset> plain;
  int calls = 0;
  mgr()->LoadABPageResAsync<engine::TextAsset>("common", "Shared", [&](std::shared_ptr<engine::TextAsset> t) {
    text = t;
    ++calls;
  });
  mgr()->LoadABPageResAsync<engine::Sprite>("common", "Shared", [&](std::shared_ptr<engine::Sprite> s) {
    sprite = s;
    spriteCalled = true;
    ++calls;
  });
  mgr()->LoadABPageResAsync("audio", "Beep", [&](std::shared_ptr<engine::Asset> a) {
    plain = a;
    ++calls;
  });
  EXPECT_EQ(calls, 0);
  StepUntil([&] { return calls == 3; });
  // StepUntil returns quietly at its limit, so the count has to be checked before the results are
  // used.
  ASSERT_EQ(calls, 3);
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text(), "shared");
  EXPECT_TRUE(spriteCalled);
  EXPECT_EQ(sprite, nullptr);
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->name(), "Beep");
}

TEST_F(PagesTest, MissingPagesGiveNothingAndKeepWaiters) {
  EXPECT_EQ(mgr()->LoadABPageRes("nowhere", "Item"), nullptr);
  // A failed blocking load leaves no entry behind for the page.
  EXPECT_EQ(mgr()->abPageDic.count("nowhere"), 0u);
  bool called = false;
  mgr()->LoadABPageAsync("nowhere", [&] { called = true; });
  w->step(20);
  EXPECT_FALSE(called);
  // Unlike the blocking form, a failed asynchronous load keeps its entry: after 20 frames the
  // callback has not run and the request is still listed.
  EXPECT_EQ(mgr()->ieList.size(), 1u);
  EXPECT_TRUE(w->logs().Contains("cannot read"));
}

TEST_F(PagesTest, DeviceSetUpCallsBackAtOnceAndSurvivesSceneLoads) {
  bool called = false;
  ABPageMgr* m = mgr();
  m->init([&] { called = true; });
  // No frame has been stepped, so the callback ran inside init itself.
  EXPECT_TRUE(called);
  EXPECT_TRUE(w->logs().Contains("不是web，直接return"));
  // This flag keeps the object through a scene change, which the load below confirms by finding
  // the same instance.
  EXPECT_EQ(m->gameObject()->hideFlags(), engine::DontSave);
  engine::SceneManager::LoadSceneNow("Empty");
  EXPECT_EQ(ABPageMgr::Instance(), m) << "one page manager for the whole run";
}

TEST_F(PagesTest, WebSetUpDownloadsEveryPageBeforeCallingBack) {
  ABPageMgr::SetUseWebSetup(true);
  ABPageMgr* m = mgr();
  auto downloader = std::make_unique<LocalPageDownloader>(m->webPath, m->pagePath, 0.5f);
  // Taken before the move, because the manager owns the downloader afterwards and the test still
  // needs its request count.
  LocalPageDownloader* raw = downloader.get();
  m->SetDownloader(std::move(downloader));
  bool called = false;
  m->init([&] { called = true; });
  // Downloads run one after another, so five take 2.5 s: at 2.0 s at most four are finished, and
  // at 3.0 s all of them are.
  w->advance(2.0);
  EXPECT_FALSE(called) << "five downloads of 0.5 s each";
  w->advance(1.0);
  ASSERT_TRUE(called);
  // The main page plus the four pages checked below.
  EXPECT_EQ(raw->requestCount(), 5);
  EXPECT_FALSE(w->logs().Contains("不是web"));
  for (const char* page : {"prefabs", "ui", "common", "audio"}) {
    EXPECT_TRUE(m->abPageDic.at(page)) << page;
    EXPECT_TRUE(w->logs().Contains(std::string(page) + "--" + m->webPath)) << page;
  }
  EXPECT_TRUE(m->LoadABPageRes<engine::TextAsset>("prefabs", "Item"));
  // Each file was read once, during its download; the load above used the bundles already held and
  // added no read.
  for (const std::string& page : kPrefabsChain) EXPECT_EQ(Reads(page), 1) << "found in memory: " << page;

  bool again = false;  // the start-up of a reloaded scene finds everything in memory
  m->init([&] { again = true; });
  w->step(2);
  EXPECT_TRUE(again);
  EXPECT_EQ(raw->requestCount(), 5);
  EXPECT_EQ(w->logs().Count(engine::LogLevel::Error), 0);
}

TEST_F(PagesTest, WebSetUpWithoutItsMainPageNeverReportsSuccess) {
  ABPageMgr::SetUseWebSetup(true);
  ABPageMgr* m = mgr();
  // The base folder does not exist, so the first download, the main page, already fails and
  // start-up cannot go on.
  m->SetDownloader(std::make_unique<LocalPageDownloader>(m->webPath, pages_->dir() + "/nothing-here"));
  bool called = false;
  m->init([&] { called = true; });
  w->step(10);
  EXPECT_FALSE(called);
  EXPECT_TRUE(w->logs().Contains("The main page could not be downloaded"));
}

// The web downloader over the platform's web requests, served by a fake host: the bytes of the packed files,
// half of each answer arriving a frame before the rest, and one page damaged.
class FakeHost final : public platform::WebClient {
 public:
  // An answer needs two ticks: framesLeft goes 2, 1, 0 while progress goes 0, 0.5, 1. Tick keeps
  // counting finished answers down below zero, which is why the tests use <= 0.
  struct Answer final : platform::WebRequest {
    std::string address, body, failure;
    int framesLeft = 2;
    bool isDone() const override { return framesLeft <= 0; }
    const std::string& error() const override { return failure; }
    long responseCode() const override { return failure.empty() ? 200 : 404; }
    const std::string& text() const override { return body; }
    const std::string& url() const override { return address; }
    double downloadProgress() const override { return framesLeft <= 0 ? 1.0 : framesLeft == 1 ? 0.5 : 0.0; }
  };
  std::map<std::string, std::string> files;  // by URL
  // Holds a share of each answer handed out so that Tick can advance it.
  std::vector<std::shared_ptr<Answer>> answers;
  void Tick() {
    for (auto& a : answers) --a->framesLeft;
  }
  std::shared_ptr<platform::WebRequest> Get(const std::string& url) override {
    auto a = std::make_shared<Answer>();
    a->address = url;
    // An unknown URL still yields a request, which reports its failure and, like a good one,
    // finishes only after two ticks.
    if (auto it = files.find(url); it != files.end()) {
      a->body = it->second;
    } else {
      a->failure = "404";
    }
    answers.push_back(a);
    return a;
  }
  // The form is ignored; a post is answered like a get of the same URL.
  std::shared_ptr<platform::WebRequest> Post(const std::string& url, const platform::WebForm&) override {
    return Get(url);
  }
  int inFlight() const override { return 0; }
};

TEST_F(PagesTest, WebDownloaderFetchesThePagesWithTheirProgressAndADamagedOneFailsTheStartUp) {
  for (bool damaged : {false, true}) {
    SCOPED_TRACE(damaged ? "one page damaged" : "every page whole");
    // Run by hand so that each pass starts with a new world and no loaded bundles; pages left from
    // the whole pass would otherwise hide the damaged one.
    TearDown();
    SetUp();
    auto host = std::make_shared<FakeHost>();
    ABPageMgr::SetUseWebSetup(true);
    ABPageMgr* m = mgr();
    for (const char* page : {"Android", "prefabs", "ui", "common", "audio"})
      host->files[m->webPath + page] = maw::test::ReadFile(pages_->File(page));
    // Replaces the body but keeps the URL known, so the answer still has code 200 and the failure
    // has to come from reading the page, not from the request.
    if (damaged) host->files[m->webPath + "ui"] = "not a zip archive";
    platform::Web::Install(host);
    m->SetDownloader(std::make_unique<classic::WebPageDownloader>());
    bool called = false;
    m->init([&] { called = true; });
    float last = 0.0f;
    // Ends on success, on a set-up error or after 40 frames, whichever comes first. The host ticks
    // before the world steps, so the manager sees the new state in the same frame, and progress
    // must never go back.
    for (int i = 0; i < 40 && !called && m->setupError().empty(); ++i) {
      host->Tick();
      w->step();
      EXPECT_GE(m->setupProgress(), last) << "frame " << i;
      last = m->setupProgress();
    }
    // Uninstalled on both outcomes, before the results are checked, so later passes and tests do
    // not find this host.
    platform::Web::Install(nullptr);
    EXPECT_EQ(called, !damaged);
    if (damaged) {
      EXPECT_NE(m->setupError().find("The page ui could not be downloaded: the page " + m->webPath + "ui is damaged"),
                std::string::npos)
          << m->setupError();
      EXPECT_LT(m->setupProgress(), 1.0f);
    } else {
      EXPECT_EQ(m->setupProgress(), 1.0f);
      EXPECT_TRUE(m->setupError().empty());
      EXPECT_TRUE(m->LoadABPageRes<engine::TextAsset>("prefabs", "Item"));
    }
  }
}

TEST_F(PagesTest, WebPathComesFromTheHostSetting) {
  const std::string tail = "/file/wechat/Gulpvale/v102/wechat.Gulpvale.v102.res/StreamingAssets/";
  EXPECT_EQ(mgr()->webPath, ABPageMgr::CdnHost() + tail);
  EXPECT_NE(ABPageMgr::CdnHost().find(".invalid"), std::string::npos) << "the default host is a placeholder";
  // The host is a static setting, so the old value is saved here and put back at the end for the
  // tests that follow.
  std::string saved = ABPageMgr::CdnHost();
  ABPageMgr::SetCdnHost("https://cdn.test.invalid");
  auto* other = engine::GameObject::Create("Other")->AddComponent<ABPageMgr>();  // a duplicate: it goes again
  EXPECT_EQ(other->webPath, "https://cdn.test.invalid" + tail);
  ABPageMgr::SetCdnHost(saved);
}

TEST_F(PagesTest, LocalDownloaderServesOnlyPageNamesUnderItsBase) {
  LocalPageDownloader d("https://host.invalid/base/", pages_->dir());
  auto good = d.GetAssetBundle("https://host.invalid/base/common");
  auto other = d.GetAssetBundle("https://elsewhere.invalid/base/common");
  // The prefix matches the base, so it is the rest, which is not a plain page name, that must be
  // refused.
  auto climb = d.GetAssetBundle("https://host.invalid/base/../common");
  EXPECT_FALSE(good->isDone()) << "never in the frame it was asked for";
  w->step();
  // Refused requests also finish after one frame, with no bundle, so a caller waiting on them is
  // not left hanging.
  for (auto* dl : {good.get(), other.get(), climb.get()}) EXPECT_TRUE(dl->isDone());
  ASSERT_TRUE(good->assetBundle());
  EXPECT_TRUE(good->error().empty());
  EXPECT_EQ(other->assetBundle(), nullptr);
  EXPECT_NE(other->error().find("404"), std::string::npos);
  EXPECT_EQ(climb->assetBundle(), nullptr);
}

TEST_F(PagesTest, CityLoaderInterfaceLoadsThePageOfTheLastRequest) {
  City::IResLoader& loader = *mgr();
  loader.SetABPath("prefabs", "Item");
  loader.SetAssetPath("Assets/PackageBundleAssest/Gulpvale/Prefabs/", "Player/PlayerRoot");
  EXPECT_EQ(loader.AbPageName(), "prefabs");
  EXPECT_EQ(loader.AbResName(), "Item");
  EXPECT_EQ(loader.AssetPath(), "Assets/PackageBundleAssest/Gulpvale/Prefabs/");
  EXPECT_EQ(loader.AssetResName(), "Player/PlayerRoot");
  // The load goes by the page and resource names from SetABPath; the asset path set above is
  // stored and readable but does not decide what is loaded here.
  auto first = loader.LoadRes<engine::TextAsset>();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->text(), "item");
  EXPECT_EQ(loader.LoadRes<engine::TextAsset>(), first);
  EXPECT_EQ(Reads("prefabs"), 1);
  bool called = false;
  loader.InitRes([&] { called = true; });
  // No frame is stepped, so this rules out only a callback made during InitRes itself.
  EXPECT_FALSE(called);
}

}  // namespace
