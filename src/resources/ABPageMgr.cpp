/*
 * Loads asset bundles, here called pages, together with the pages they depend on, and hands out
 * their assets. Three paths fill the same dictionary: a web setup that downloads all pages up
 * front, a blocking load from files, and queued sequences that Update() advances. Each needs the
 * main page first, because its manifest names the other pages and their dependencies. In the
 * dictionary, no key means not requested, a null entry means a load under way, and a bundle means
 * ready.
 */
#include "resources/ABPageMgr.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/resources/AssetBundleManifest.h"
#include "engine/resources/AssetBundleRequest.h"
#include "engine/scene/ComponentRegistry.h"
#include "resources/PageDownloader.h"

#ifndef MAW_PAGE_CDN_HOST
// Placeholder: the real host is a build setting and is never contacted from here.
#define MAW_PAGE_CDN_HOST "https://assets.example.invalid"
#endif

namespace classic {

namespace {
const char* kManifestName = "AssetBundleManifest";

#ifdef MAW_WEB_PAGES
bool g_webSetup = true;
#else
bool g_webSetup = false;
#endif

// A function-local static is built on first use, so the setting is ready even for code that runs
// during static initialisation.
std::string& HostSetting() {
  static std::string host = MAW_PAGE_CDN_HOST;
  return host;
}
}  // namespace

ABPageMgr::ABPageMgr() : webPath(HostSetting() + kWebPagesPath) {}
ABPageMgr::~ABPageMgr() = default;

const std::string& ABPageMgr::MainABPageName() {
  static const std::string name = "Android";
  return name;
}

bool ABPageMgr::UsesWebSetup() { return g_webSetup; }
void ABPageMgr::SetUseWebSetup(bool web) {
  // The static's initialiser runs once, so the reset is registered a single time however often
  // this is called. The comma expression merely gives the static a value.
  static const bool resettable = (engine::OnProcessReset([] { g_webSetup = false; }), true);
  (void)resettable;
  g_webSetup = web;
}
const std::string& ABPageMgr::CdnHost() { return HostSetting(); }
void ABPageMgr::SetCdnHost(std::string host) { HostSetting() = std::move(host); }

void ABPageMgr::Awake() {
  SingletonMono<ABPageMgr>::Awake();
  // A duplicate stops here, with no paths set and no request to outlive the scene.
  if (isDuplicate()) return;
  pagePath = engine::Application::streamingAssetsPath();
  // Built again because SetCdnHost() may have changed the host since construction. A host set
  // after this point does not reach webPath by itself.
  webPath = HostSetting() + kWebPagesPath;
  if (!transform()->parent()) engine::Object::DontDestroyOnLoad(gameObject());
}

// Without web setup the callback runs before init() returns. With it, the callback runs once the
// pages are in, and a failed setup does not call it; the reason is then in setupError_.
void ABPageMgr::init(std::function<void()> callBack) {
  if (UsesWebSetup()) {
    StartCoroutine(loadMainPack(std::move(callBack)));
    return;
  }
  engine::Debug::Log("不是web，直接return");
  if (callBack) callBack();
}

void ABPageMgr::SetDownloader(std::unique_ptr<IPageDownloader> downloader) { downloader_ = std::move(downloader); }

// Created on first use, so SetDownloader() can put another one in beforehand. The local downloader
// is given the two paths as they stand at that moment.
IPageDownloader& ABPageMgr::downloader() {
#ifdef MAW_WEB_PAGES
  if (!downloader_) downloader_ = std::make_unique<WebPageDownloader>();
#else
  if (!downloader_) downloader_ = std::make_unique<LocalPageDownloader>(webPath, pagePath);
#endif
  return *downloader_;
}

namespace {
// The pointer is taken by value so that the coroutine keeps the download alive while it is
// suspended.
engine::Coroutine WaitForDownload(std::shared_ptr<PageDownload> d) {
  if (!d) co_return;
  // Named on purpose: GCC 12 destroys a capturing lambda written inside a co_await expression twice.
  auto done = [d] { return d->isDone(); };
  co_await engine::WaitUntil(done);
}
}  // namespace

// Pages done plus the fraction of the current one, over the total: 1 of 4 done and the next half
// loaded gives (1 + 0.5) / 4 = 0.375. While the main page loads, the total is still 0 and so is
// the result. Without web setup there is nothing to wait for, hence 1.
float ABPageMgr::setupProgress() const {
  if (!UsesWebSetup() || setupDone_) return 1.0f;
  if (setupPagesTotal_ == 0) return 0.0f;
  double current = setupCurrent_ ? setupCurrent_->progress() : 0.0;
  return static_cast<float>((static_cast<double>(setupPagesDone_) + current) / static_cast<double>(setupPagesTotal_));
}

void ABPageMgr::FailSetup(const std::string& message) {
  setupError_ = message;
  engine::Debug::LogError(message);
}

engine::Coroutine ABPageMgr::loadMainPack(std::function<void()> callback) {
  setupDone_ = false;
  setupError_.clear();
  setupPagesDone_ = setupPagesTotal_ = 0;
  // What is in memory already (a second start-up after a scene reload) is not fetched again: the engine refuses a
  // second copy of a loaded page.
  if (!mainPage || !mainPage->isLoaded()) {
    setupCurrent_ = downloader().GetAssetBundle(webPath + MainABPageName());
    co_await WaitForDownload(setupCurrent_);
    if (!setupCurrent_->assetBundle()) {
      FailSetup("The main page could not be downloaded: " + setupCurrent_->error());
      co_return;
    }
    mainPage = setupCurrent_->assetBundle();
    KeepManifestOf(mainPage);
  }
  // Also reached when the main page was already in memory, so the text cleared above has to be set
  // again.
  if (!abManifest) {
    // KeepManifestOf logged it when the page was read.
    setupError_ = "The main page " + MainABPageName() + " holds no " + kManifestName;
    co_return;
  }
  // The coroutine holds its own list, because the loop suspends between pages.
  const std::vector<std::string> pages = abManifest->GetAllAssetBundles();
  setupPagesTotal_ = pages.size();
  for (const std::string& page : pages) {
    // A page already present is counted as done, so a repeated setup still reaches its total.
    if (!abPageDic.count(page)) {
      setupCurrent_ = downloader().GetAssetBundle(webPath + page);
      co_await WaitForDownload(setupCurrent_);
      // Looked up again because another load can enter the page while this one is suspended.
      if (abPageDic.count(page)) continue;
      if (!setupCurrent_->assetBundle()) {
        // A missing page would fail later in the game; start-up does not report success without it.
        FailSetup("The page " + page + " could not be downloaded: " + setupCurrent_->error());
        co_return;
      }
      engine::Debug::Log(page + "--" + webPath);
      abPageDic[page] = setupCurrent_->assetBundle();
    }
    ++setupPagesDone_;
  }
  setupCurrent_.reset();
  // Set before the callback, which therefore already sees a progress of 1.
  setupDone_ = true;
  if (callback) callback();
}

void ABPageMgr::KeepManifestOf(const std::shared_ptr<engine::AssetBundle>& main) {
  abManifest = main->LoadAsset<engine::AssetBundleManifest>(kManifestName);
  if (!abManifest) engine::Debug::LogError("The main page " + main->name() + " holds no " + kManifestName);
}

std::shared_ptr<engine::AssetBundle> ABPageMgr::ReadPageFile(const std::string& name) const {
  return engine::AssetBundle::LoadFromFile(pagePath + "/" + name);
}

// Null both for a page that was not requested and for one still loading; callers that must tell
// them apart look at the dictionary.
std::shared_ptr<engine::AssetBundle> ABPageMgr::LoadedPage(const std::string& name) const {
  auto it = abPageDic.find(name);
  return it == abPageDic.end() ? nullptr : it->second;
}

// Blocking load: main page, then dependencies, then the page itself. Without a manifest the
// dependencies are skipped and the page alone is read.
void ABPageMgr::LoadABPage(const std::string& pageName) {
  if (!mainPage) {
    mainPage = ReadPageFile(MainABPageName());
    if (mainPage) KeepManifestOf(mainPage);
  }
  // A file that cannot be read is not entered: a null entry means an asynchronous load under way.
  if (abManifest) {
    for (const std::string& dep : abManifest->GetAllDependencies(pageName)) {
      // A null entry counts as present, so a file already being read asynchronously is not opened
      // a second time.
      if (abPageDic.count(dep)) continue;
      if (auto page = ReadPageFile(dep)) abPageDic[dep] = page;
    }
  }
  if (!abPageDic.count(pageName)) {
    if (auto page = ReadPageFile(pageName)) abPageDic[pageName] = page;
  }
}

std::shared_ptr<engine::Asset> ABPageMgr::LoadABPageRes(const std::string& pageName, const std::string& resName) {
  return LoadABPageRes(pageName, resName, std::type_index(typeid(engine::Asset)));
}

// Null when the page cannot be read, is still loading asynchronously, or its lookup yields no
// asset.
std::shared_ptr<engine::Asset> ABPageMgr::LoadABPageRes(const std::string& pageName, const std::string& resName,
                                                        std::type_index resType) {
  LoadABPage(pageName);
  auto page = LoadedPage(pageName);
  return page ? page->LoadAsset(resName, resType) : nullptr;
}

std::vector<std::shared_ptr<engine::Asset>> ABPageMgr::LoadAssetWithSubAssets(const std::string& pageName,
                                                                              const std::string& resName,
                                                                              std::type_index resType) {
  LoadABPage(pageName);
  auto page = LoadedPage(pageName);
  if (!page) return {};
  return page->LoadAssetWithSubAssets(resName, resType);
}

bool ABPageMgr::PageIsIn(const std::string& name) const {
  // The main page has its own member and is not entered in the dictionary by the file loads, so it
  // is checked apart.
  if (name == MainABPageName() && mainPage) return true;
  return LoadedPage(name) != nullptr;
}

// Each yield names the page the sequence waits for, and Update() resumes it once that page is in.
// A page "shop" that depends on "atlas" and "font" yields the main page, "atlas", "font", "shop",
// and then runs the callback. The parameters are values because the sequence outlives the call
// that made it.
PageLoadSequence ABPageMgr::PageLoad(std::string pageName, std::function<void()> callback) {
  // The main page has no null entry to mark its load as under way, so this flag keeps several
  // sequences from each starting one.
  if (!mainPage && !isAnsycLoadMainPage) {
    LoadABFromFileAsync(pagePath, MainABPageName(), true);
    isAnsycLoadMainPage = true;
  }
  co_yield MainABPageName();
  std::vector<std::string> deps;
  // Read after the first yield, since the manifest arrives with the main page.
  if (abManifest) deps = abManifest->GetAllDependencies(pageName);
  for (size_t i = 0; i < deps.size(); ++i) {
    // The next dependency is requested after the previous one is in, so files load one after
    // another within a sequence. A page another sequence has requested is just waited for.
    if (!abPageDic.count(deps[i])) LoadABFromFileAsync(pagePath, deps[i], false);
    co_yield deps[i];
  }
  if (!abPageDic.count(pageName)) LoadABFromFileAsync(pagePath, pageName, false);
  co_yield pageName;
  if (callback) callback();
}

void ABPageMgr::LoadABPageAsync(const std::string& pageName, std::function<void()> callback) {
  // The first MoveNext() runs up to the first yield, which starts the main page's load if needed.
  // The callback therefore does not run inside this call, even when all pages are in memory.
  PageLoadSequence seq = PageLoad(pageName, std::move(callback));
  if (seq.MoveNext()) ieList.push_back(std::move(seq));
}

void ABPageMgr::Update() {
  // Sequences added while this pass runs wait for the next frame.
  size_t n = ieList.size();
  // A callback run by MoveNext() may append to ieList, so the container has to keep its iterators
  // valid on push_back. The count n ends the pass before the added entries.
  for (auto it = ieList.begin(); n > 0 && it != ieList.end(); --n) {
    // A sequence moves one step per pass: with all files in memory, a page with two dependencies
    // still takes four passes to reach its callback.
    if (!PageIsIn(it->Current())) {
      ++it;
      continue;
    }
    bool waiting = false;
    try {
      // If this throws, waiting stays false: the failed sequence is erased and the others carry
      // on.
      waiting = it->MoveNext();
    } catch (const std::exception& e) {
      engine::Debug::LogError(std::string("A page load callback failed: ") + e.what());
    }
    it = waiting ? std::next(it) : ieList.erase(it);
  }
}

void ABPageMgr::LoadABFromFileAsync(const std::string& path, const std::string& name, bool isMainPage) {
  StartCoroutine(PageFileLoad(path, name, isMainPage));
}

engine::Coroutine ABPageMgr::PageFileLoad(std::string path, std::string name, bool isMainPage) {
  // Marks the page as under way, so the count() checks elsewhere do not request it again.
  if (!isMainPage) abPageDic[name] = nullptr;
  auto request = engine::AssetBundle::LoadFromFileAsync(path + "/" + name);
  co_await engine::WaitForCompletion(request);
  std::shared_ptr<engine::AssetBundle> bundle = request->assetBundle();
  if (!bundle) co_return;  // the waiting sequences never advance: every page the game names must exist
  if (isMainPage) {
    mainPage = bundle;
    // Sequences waiting for the main page read the manifest as soon as they resume, so it is taken
    // out right here.
    KeepManifestOf(bundle);
  } else {
    abPageDic[name] = bundle;
  }
}

void ABPageMgr::LoadABPageResAsync(const std::string& pageName, const std::string& resName, AssetCallback callback) {
  LoadABPageResAsync(pageName, resName, std::type_index(typeid(engine::Asset)), std::move(callback));
}

void ABPageMgr::LoadABPageResAsync(const std::string& pageName, const std::string& resName,
                                   std::type_index resType, AssetCallback callback) {
  // The lambda copies the names and the callback, since it runs in a later frame, after the
  // caller's references may have gone.
  LoadABPageAsync(pageName, [this, pageName, resName, resType, callback = std::move(callback)] {
    StartCoroutine(AssetLoad(pageName, resName, resType, callback));
  });
}

engine::Coroutine ABPageMgr::AssetLoad(std::string pageName, std::string resName, std::type_index resType,
                                       AssetCallback callback) {
  auto page = LoadedPage(pageName);
  // The page may have been unloaded between the request and this point; the callback is still
  // told, with null.
  if (!page) {
    if (callback) callback(nullptr);
    co_return;
  }
  auto request = page->LoadAssetAsync(resName, resType);
  co_await engine::WaitForCompletion(request);
  if (callback) callback(request->asset());
}

void ABPageMgr::UnloadABPackage(const std::string& pageName) {
  auto page = LoadedPage(pageName);
  // A page still loading is left alone as well, so its null entry stays for the load to fill.
  if (!page) return;
  page->Unload(false);
  // Without the entry, the next request reads the file again.
  abPageDic.erase(pageName);
}

void ABPageMgr::UnloadAllABPackage() {
  engine::AssetBundle::UnloadAllAssetBundles(false);
  abPageDic.clear();
}

// Blocking load of the asset that the two name fields point to; the caller supplies just the type.
std::shared_ptr<engine::Asset> ABPageMgr::LoadRes(std::type_index type) {
  return LoadABPageRes(abPageName, abResName, type);
}

MAW_COMPONENT(ABPageMgr) {
  c.Field("webPath", &ABPageMgr::webPath)
      .Field("pagePath", &ABPageMgr::pagePath)
      .Field("isAnsycLoadMainPage", &ABPageMgr::isAnsycLoadMainPage)
      .Field("abPageName", &ABPageMgr::abPageName)
      .Field("abResName", &ABPageMgr::abResName);
}

}  // namespace classic
