/*
 * Tests asset pages from both ends: the packer tool that writes them and the bundle class that
 * reads them. AssetBundleTest runs the packer once on the fixture folders and then checks lookup,
 * sub-assets, dependency order, unloading, repeated loads and asynchronous loads on the result.
 * PagePackerTest runs the tool on folders of its own and checks its archives, exit codes and
 * messages. Loaded pages and read counts are global state, so fixtures and tests unload the pages
 * and reset the counts around their work.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/resources/AssetBundle.h"
#include "engine/resources/AssetBundleManifest.h"
#include "engine/resources/AssetBundleRequest.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Sprite.h"
#include "engine/resources/TextAsset.h"
#include "engine/resources/Texture2D.h"
#include "engine/resources/ZipArchive.h"
#include "support/TestWorld.h"

// Handed to posix_spawn so that the tool gets the environment of the test process.
extern char** environ;

namespace {

using namespace engine;
using maw::test::FixturePath;
using maw::test::LogCapture;
using maw::test::TempDir;
namespace fs = std::filesystem;

// The outcome of one packer run. The exit code stays -1 when the tool could not be started or did
// not exit normally.
struct ToolRun {
  int exitCode = -1;
  std::string errors;
};

// Runs the built packer with the given arguments (no shell in between).
ToolRun RunPacker(const std::vector<std::string>& args) {
  // Shared by all runs of the process. The error file in it is truncated at each start, so its
  // text belongs to the latest run.
  static TempDir logDir;
  std::string tool = std::string(MAW_BINARY_DIR) + "/maw-pack";
  std::string errFile = logDir.File("stderr.txt");
  // Owns the argument strings. It is filled completely before the pointers below are taken,
  // because growing the vector afterwards could move the strings and leave those pointers
  // dangling.
  std::vector<std::string> argvStore{tool};
  argvStore.insert(argvStore.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : argvStore) argv.push_back(a.data());
  // posix_spawn finds the end of the arguments by this null.
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Standard output is dropped and standard error goes to the file that is read back after the
  // run.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  ToolRun run;
  int rc = posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv.data(), environ);
  // The child has been set up by now, so the actions can be released on the success path and the
  // failure path alike.
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    run.errors = "cannot start " + tool + " (build the maw-pack target)";
    return run;
  }
  int status = 0;
  // The error text is complete only after the tool has ended, so the wait has to come before the
  // file is read.
  waitpid(pid, &status, 0);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(errFile);
  run.errors.assign(std::istreambuf_iterator<char>(in), {});
  return run;
}

// Reads a whole file without newline translation. A file that can't be opened gives an empty
// string, so callers that compare two files must also check that the content is not empty.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// An asset that resolves a reference while it loads, the way templates resolve theirs.
class RefAsset final : public Asset {
 public:
  const char* typeName() const override { return "RefAsset"; }
  std::shared_ptr<Asset> target;
};

// The initialiser runs when the test program starts, so the loader is in place before any page is
// read. The constant exists for that side effect alone.
[[maybe_unused]] const bool kRefLoader = [] {
  Resources::RegisterLoader(".ref.json", typeid(RefAsset), [](const AssetSource& src) {
    auto a = std::make_shared<RefAsset>();
    // A plain text search instead of a JSON parser: the fixture must write the key with exactly
    // one space after the colon. The value runs up to the next quote, so "target": "X" gives X.
    std::string key = "\"target\": \"";
    size_t at = src.bytes.find(key) + key.size();
    // Resolving goes through the source the asset came from, so the page being loaded is asked
    // before the built-in resources.
    a->target = src.resolve(src.bytes.substr(at, src.bytes.find('"', at) - at), typeid(TextAsset));
    return a;
  });
  return true;
}();

class AssetBundleTest : public ::testing::Test {
 protected:
  // Packing starts a process, and the tests only read the archives, so one run serves the whole
  // suite.
  static void SetUpTestSuite() {
    packed_ = new TempDir();
    ToolRun run = RunPacker({"--bundles", FixturePath("engine/fixtures/resources/Bundles"), "--out", packed_->path()});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
  }
  static void TearDownTestSuite() {
    delete packed_;
    packed_ = nullptr;
  }
  void SetUp() override {
    Debug::SetConsoleEnabled(false);
    // Root of the built-in resources, where references not found in a page are looked up.
    Resources::SetRoot(FixturePath("engine/fixtures/resources/Resources"));
    // The counts are kept per process, so without this a test would see the reads of the tests
    // before it.
    AssetBundle::ResetFileReadCounts();
  }
  // A page still loaded would make the next test's load of the same file fail as already loaded.
  void TearDown() override { AssetBundle::UnloadAllAssetBundles(false); }

  static std::string Page(const std::string& name) { return packed_->File(name); }
  static TempDir* packed_;
};
TempDir* AssetBundleTest::packed_ = nullptr;

TEST_F(AssetBundleTest, FindsAssetsByNameAndByRelativePath) {
  auto ui = AssetBundle::LoadFromFile(Page("ui"));
  ASSERT_TRUE(ui);
  EXPECT_EQ(ui->name(), "ui");
  auto byName = ui->LoadAsset<Texture2D>("Lev0");
  ASSERT_TRUE(byName);
  EXPECT_EQ(byName->width(), 2);
  EXPECT_EQ(byName->name(), "Lev0");
  EXPECT_EQ(byName->path(), "ui:Lev0");
  // Bare name, relative path, other case and full file name must all give the same object, not a
  // second copy of it.
  EXPECT_EQ(ui->LoadAsset<Texture2D>("Img/WorldUI/Lev0"), byName);
  EXPECT_EQ(ui->LoadAsset<Texture2D>("lev0"), byName);
  EXPECT_EQ(ui->LoadAsset<Texture2D>("Img/WorldUI/Lev0.png"), byName);
  EXPECT_TRUE(ui->Contains("Lev0"));
  // The atlas file only describes sprites, so it does not count as an asset of its own.
  EXPECT_FALSE(ui->Contains("Buttons.atlas"));
  EXPECT_EQ(ui->GetAllAssetNames(), (std::vector<std::string>{"Img/Buttons.png", "Img/WorldUI/Lev0.png"}));

  auto prefabs = AssetBundle::LoadFromFile(Page("prefabs"));
  ASSERT_TRUE(prefabs);
  // An exact name wins over one that differs only in case; otherwise case is ignored (first in path order).
  EXPECT_EQ(prefabs->LoadAsset<TextAsset>("levitem")->text(), "other item\n");
  EXPECT_EQ(prefabs->LoadAsset<TextAsset>("LevItem")->text(), "item\n");
  // Neither file matches exactly, and Item/LevItem.txt comes before Other/levitem.txt in path
  // order.
  EXPECT_EQ(prefabs->LoadAsset<TextAsset>("LEVITEM")->text(), "item\n");
  // Hidden files are not packed.
  EXPECT_FALSE(prefabs->Contains(".hidden"));

  LogCapture logs;
  // Lev0 exists, but not as a text. A wrong type is handled like a missing name: a null result and
  // one warning.
  EXPECT_FALSE(ui->LoadAsset<TextAsset>("Lev0"));
  EXPECT_FALSE(ui->LoadAsset<Texture2D>("Nope"));
  EXPECT_EQ(logs.Count(LogLevel::Warning), 2);
  EXPECT_TRUE(logs.Contains("no Texture2D named 'Nope'"));
}

TEST_F(AssetBundleTest, AtlasSpritesAreSubAssets) {
  auto ui = AssetBundle::LoadFromFile(Page("ui"));
  ASSERT_TRUE(ui);
  auto sprites = ui->LoadAssetWithSubAssets<Sprite>("Buttons");
  ASSERT_EQ(sprites.size(), 2u);
  EXPECT_EQ(sprites[0]->name(), "Left");
  // The atlas holds a sprite with the same name as its image. Asking for the single sprite
  // Buttons, as done below, gives that one and not the first in the list.
  EXPECT_EQ(sprites[1]->name(), "Buttons");
  EXPECT_FLOAT_EQ(sprites[1]->pixelsPerUnit(), 50.0f);
  EXPECT_EQ(sprites[1]->texture(), ui->LoadAsset<Texture2D>("Buttons"));
  EXPECT_EQ(ui->LoadAsset<Sprite>("Buttons"), sprites[1]);
  // Every sprite of the page, in path order: the atlas's, then the whole-image sprite of Lev0.
  auto all = ui->LoadAllAssets<Sprite>();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[2]->name(), "Lev0");
  EXPECT_EQ(ui->LoadAllAssets().size(), 5u);  // two textures and three sprites
}

TEST_F(AssetBundleTest, ManifestListsPagesAndDependencyOrder) {
  auto main = AssetBundle::LoadFromFile(Page("Main"));
  ASSERT_TRUE(main);
  auto manifest = main->LoadAsset<AssetBundleManifest>("AssetBundleManifest");
  ASSERT_TRUE(manifest);
  EXPECT_EQ(manifest->GetAllAssetBundles(), (std::vector<std::string>{"prefabs", "ui", "audio", "common"}));
  EXPECT_EQ(manifest->GetDirectDependencies("prefabs"), (std::vector<std::string>{"ui", "audio"}));
  // Dependencies come before the pages that need them: prefabs needs ui, and ui needs common, so
  // common is first. Loading in this order means that a page finds its dependencies already there.
  EXPECT_EQ(manifest->GetAllDependencies("prefabs"), (std::vector<std::string>{"common", "ui", "audio"}));
  EXPECT_EQ(manifest->GetAllDependencies("ui"), (std::vector<std::string>{"common"}));
  EXPECT_TRUE(manifest->GetAllDependencies("common").empty());
  EXPECT_TRUE(manifest->GetAllDependencies("unknown").empty());
}

TEST_F(AssetBundleTest, ManifestSurvivesHandMadeCycles) {
  AssetBundleManifest m({{"a", {"b"}}, {"b", {"c", "a"}}, {"c", {"a"}}});
  // Going from a to b to c meets a again and stops there. c is finished before b, and a page is
  // not listed among its own dependencies.
  EXPECT_EQ(m.GetAllDependencies("a"), (std::vector<std::string>{"c", "b"}));
  // A page entry without a name is rejected instead of being given an empty one.
  EXPECT_THROW(AssetBundleManifest::Parse(R"({"pages": [{"dependencies": []}]})"), std::runtime_error);
}

TEST_F(AssetBundleTest, UnloadKeepsLoadedAssetsAlive) {
  // Both values of the flag must leave an asset usable for as long as the caller holds it.
  for (bool unloadObjects : {false, true}) {
    auto common = AssetBundle::LoadFromFile(Page("common"));
    ASSERT_TRUE(common);
    auto text = common->LoadAsset<TextAsset>("Shared");
    ASSERT_TRUE(text);
    common->Unload(unloadObjects);
    EXPECT_FALSE(common->isLoaded());
    EXPECT_EQ(text->text(), "shared\n");
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
    {
      LogCapture logs;
      // The handle outlives the unload, but a load through it gives null and a log line.
      EXPECT_FALSE(common->LoadAsset<TextAsset>("Shared"));
      EXPECT_TRUE(logs.Contains("is unloaded"));
    }
    // The file can be loaded again once unloaded; it gives fresh assets.
    auto again = AssetBundle::LoadFromFile(Page("common"));
    ASSERT_TRUE(again);
    auto fresh = again->LoadAsset<TextAsset>("Shared");
    // The old text is still held, so a different pointer proves that the reloaded page does not
    // hand out the earlier object.
    EXPECT_NE(fresh, text);
    EXPECT_EQ(fresh->text(), "shared\n");
    again->Unload(false);
  }
}

TEST_F(AssetBundleTest, SecondLoadOfALoadedFileIsRefused) {
  auto first = AssetBundle::LoadFromFile(Page("common"));
  ASSERT_TRUE(first);
  LogCapture logs;
  EXPECT_FALSE(AssetBundle::LoadFromFile(Page("common")));
  // Another spelling of the same path has to be recognised as the same file.
  EXPECT_FALSE(AssetBundle::LoadFromFile(packed_->path() + "/./common"));
  EXPECT_EQ(logs.Count(LogLevel::Error), 2);
  EXPECT_TRUE(logs.Contains("already loaded"));
  EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles(), (std::vector<std::shared_ptr<AssetBundle>>{first}));
  // The refused loads were turned away before the file was read again.
  EXPECT_EQ(AssetBundle::FileReadCount(Page("common")), 1);
}

TEST_F(AssetBundleTest, EachPageFileIsReadOnce) {
  auto ui = AssetBundle::LoadFromFile(Page("ui"));
  ASSERT_TRUE(ui);
  ui->LoadAsset<Texture2D>("Lev0");
  ui->LoadAssetWithSubAssets<Sprite>("Buttons");
  ui->LoadAllAssets();
  // The page is kept in memory after the first read, so three kinds of lookup cost no further one.
  EXPECT_EQ(AssetBundle::FileReadCount(Page("ui")), 1);
  EXPECT_EQ(AssetBundle::FileReadCount(Page("prefabs")), 0);
  ui->Unload(false);
  ASSERT_TRUE(AssetBundle::LoadFromFile(Page("ui")));
  // Unloading drops that copy, so loading again reads the file a second time.
  EXPECT_EQ(AssetBundle::FileReadCount(Page("ui")), 2);
}

TEST_F(AssetBundleTest, UnreadableFilesGiveNoPage) {
  TempDir dir;
  dir.Write("notzip", "this is not a zip archive");
  for (std::string path : {dir.File("missing"), dir.File("notzip")}) {
    // Made anew for each path, so the expected count of one error applies to that path alone.
    LogCapture logs;
    EXPECT_FALSE(AssetBundle::LoadFromFile(path)) << path;
    ASSERT_EQ(logs.Count(LogLevel::Error), 1) << path;
    EXPECT_TRUE(logs.Contains(path));
  }
  EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
}

// A page without assets is valid and gives empty lists, unlike an unreadable file, which gives no
// page.
TEST_F(AssetBundleTest, EmptyPageLoads) {
  auto audio = AssetBundle::LoadFromFile(Page("audio"));
  ASSERT_TRUE(audio);
  EXPECT_TRUE(audio->GetAllAssetNames().empty());
  EXPECT_TRUE(audio->LoadAllAssets().empty());
}

TEST_F(AssetBundleTest, ReferencesLookInTheSamePageFirstThenInBuiltInResources) {
  auto prefabs = AssetBundle::LoadFromFile(Page("prefabs"));
  ASSERT_TRUE(prefabs);
  auto local = prefabs->LoadAsset<RefAsset>("UsesLocal");
  ASSERT_TRUE(local && local->target);
  EXPECT_EQ(local->target->path(), "prefabs:Local");
  // The reference and a direct load share one object, so resolving goes through the page's own
  // cache.
  EXPECT_EQ(local->target, prefabs->LoadAsset<TextAsset>("Local"));
  auto builtIn = prefabs->LoadAsset<RefAsset>("UsesBuiltIn");
  ASSERT_TRUE(builtIn && builtIn->target);
  // The page has no such asset, so the reference falls back to the object that Resources itself
  // returns.
  EXPECT_EQ(builtIn->target, Resources::Load<TextAsset>("Texts/readme"));
}

TEST_F(AssetBundleTest, AsyncPageAndAssetLoadsCompleteOnLaterFrames) {
  EngineConfig config;
  config.assetsDir = FixturePath("engine/fixtures/resources");
  // Asynchronous loads make progress in the engine's frames, so this test needs a running engine,
  // unlike the others.
  Engine eng(config);
  auto create = AssetBundle::LoadFromFileAsync(Page("ui"));
  auto duplicate = AssetBundle::LoadFromFileAsync(Page("ui"));
  EXPECT_FALSE(create->isDone());
  // Starting the load must not touch the file; the read happens in the next frame.
  EXPECT_EQ(AssetBundle::FileReadCount(Page("ui")), 0);
  LogCapture logs;
  eng.Frame(1.0 / 60);
  ASSERT_TRUE(create->isDone());
  ASSERT_TRUE(create->assetBundle());
  // The second load of the same file in the same frame is refused like a synchronous one.
  EXPECT_TRUE(duplicate->isDone());
  EXPECT_FALSE(duplicate->assetBundle());
  EXPECT_TRUE(logs.Contains("already loaded"));

  auto request = create->assetBundle()->LoadAssetAsync<Sprite>("Buttons");
  auto subs = create->assetBundle()->LoadAssetWithSubAssetsAsync("Buttons", typeid(Sprite));
  EXPECT_FALSE(request->isDone());
  eng.Frame(1.0 / 60);
  ASSERT_TRUE(request->isDone());
  ASSERT_TRUE(request->asset<Sprite>()) << (logs.lines().empty() ? "" : logs.lines().back().text);
  EXPECT_EQ(request->asset<Sprite>()->name(), "Buttons");
  // Both asset requests were made before the same frame and are finished by it, without reading
  // the file again.
  EXPECT_EQ(subs->allAssets().size(), 2u);
  EXPECT_EQ(AssetBundle::FileReadCount(Page("ui")), 1);
}

// ---- the packer ----

class PagePackerTest : public ::testing::Test {
 protected:
  void SetUp() override { Debug::SetConsoleEnabled(false); }
  // A bundles folder with pages.json and one folder per listed page.
  static void MakeBundles(const TempDir& dir, const std::string& pagesJson, const std::vector<std::string>& folders) {
    dir.Write("Bundles/pages.json", pagesJson);
    // One small file per page is enough to make the folder exist. Pages listed in pages.json but
    // left out of this list are how the missing folder case is built.
    for (auto& f : folders) dir.Write("Bundles/" + f + "/a.txt", f);
  }
};

TEST_F(PagePackerTest, ArchivesAreDeterministicAndSorted) {
  TempDir a, b, copy;
  // Works on a copy, because the test changes file times and the fixture folder must stay as it
  // is.
  std::string src = copy.File("Bundles");
  fs::copy(FixturePath("engine/fixtures/resources/Bundles"), src, fs::copy_options::recursive);
  ASSERT_EQ(RunPacker({"--bundles", src, "--out", a.path()}).exitCode, 0);
  // Other timestamps on the sources must not show in the archives.
  for (auto& e : fs::recursive_directory_iterator(src))
    if (e.is_regular_file()) fs::last_write_time(e.path(), fs::file_time_type::clock::now() - std::chrono::hours(30));
  ASSERT_EQ(RunPacker({"--bundles", src, "--out", b.path()}).exitCode, 0);
  for (const char* page : {"Main", "prefabs", "ui", "audio", "common"}) {
    std::string x = ReadBytes(a.File(page));
    // Two unreadable files would compare equal as empty strings, so this has to be ruled out
    // first.
    ASSERT_FALSE(x.empty()) << page;
    EXPECT_EQ(x, ReadBytes(b.File(page))) << page;
  }
  ZipArchive prefabs(ReadBytes(a.File("prefabs")));
  // The entries are sorted by path, whatever order the file system lists them in, and the hidden
  // file is absent.
  EXPECT_EQ(prefabs.fileNames(), (std::vector<std::string>{"Item/LevItem.txt", "Item/Local.txt",
                                                           "Item/UsesBuiltIn.ref.json", "Item/UsesLocal.ref.json",
                                                           "Other/levitem.txt"}));
  EXPECT_EQ(prefabs.Read("Item/Local.txt"), std::optional<std::string>("local\n"));
}

TEST_F(PagePackerTest, RefusesBadPageListsNamingTheFile) {
  // A page list the packer must refuse, the folders to create for it, and a part of the message it
  // must print.
  struct Case {
    const char* name;
    std::string pages;
    std::vector<std::string> folders;
    std::string logged;  // besides the file named
  } cases[] = {
      {"missing folder", R"({"main": "M", "pages": [{"name": "ui"}, {"name": "gone"}]})", {"ui"},
       "page folder missing"},
      {"unknown dependency", R"({"main": "M", "pages": [{"name": "ui", "dependencies": ["fonts"]}]})", {"ui"},
       "depends on unknown page 'fonts'"},
      {"cycle", R"({"main": "M", "pages": [{"name": "a", "dependencies": ["b"]}, {"name": "b", "dependencies": ["a"]}]})",
       {"a", "b"}, "dependency cycle a -> b -> a"},
      {"self dependency", R"({"main": "M", "pages": [{"name": "a", "dependencies": ["a"]}]})", {"a"},
       "dependency cycle a -> a"},
      {"duplicate", R"({"main": "M", "pages": [{"name": "a"}, {"name": "a"}]})", {"a"}, "listed twice"},
      {"escaping name", R"({"main": "M", "pages": [{"name": "../a"}]})", {}, "not a plain file name"},
      {"no main", R"({"pages": []})", {}, "\"main\""},
      {"bad json", "{", {}, "not valid JSON"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    MakeBundles(dir, c.pages, c.folders);
    ToolRun run = RunPacker({"--bundles", dir.File("Bundles"), "--out", dir.File("out")});
    // A tool that could not be started also gives a nonzero code, so the message checks below are
    // what prove a real refusal.
    EXPECT_NE(run.exitCode, 0) << c.name;
    EXPECT_NE(run.errors.find(c.logged), std::string::npos) << c.name << ": " << run.errors;
    // The missing folder is named itself. In the other cases the mistake lies in the page list, so
    // pages.json is named.
    std::string named = std::string(c.name) == "missing folder" ? dir.File("Bundles/gone") : dir.File("Bundles/pages.json");
    EXPECT_NE(run.errors.find(named), std::string::npos) << c.name << ": " << run.errors;
    // A refused list must not leave a main archive behind that could pass for a finished pack.
    EXPECT_FALSE(fs::exists(dir.File("out/M"))) << c.name;
  }
  TempDir dir;
  EXPECT_NE(RunPacker({"--bundles", dir.path() + "/nothing", "--out", dir.path()}).errors.find("pages.json"),
            std::string::npos);
}

TEST_F(PagePackerTest, GamePagesPackFromTheRepository) {
  TempDir out;
  // Packs the game's own bundles instead of a fixture, so a mistake in their page list fails here.
  ToolRun run = RunPacker({"--bundles", std::string(MAW_SOURCE_DIR) + "/assets/Bundles", "--out", out.path()});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  // The main page of this list is called Android, where the fixture's is called Main.
  auto main = AssetBundle::LoadFromFile(out.File("Android"));
  ASSERT_TRUE(main);
  auto manifest = main->LoadAsset<AssetBundleManifest>("AssetBundleManifest");
  ASSERT_TRUE(manifest);
  auto pages = manifest->GetAllAssetBundles();
  for (const char* page : {"prefabs", "ui", "audio"}) {
    EXPECT_NE(std::find(pages.begin(), pages.end(), page), pages.end()) << page;
    auto bundle = AssetBundle::LoadFromFile(out.File(page));
    EXPECT_TRUE(bundle) << page;
  }
  // This fixture has no TearDown that unloads pages, so the test does it itself, while the output
  // folder still exists.
  AssetBundle::UnloadAllAssetBundles(false);
}

}  // namespace
