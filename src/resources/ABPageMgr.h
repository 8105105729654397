#pragma once
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/resources/AssetBundle.h"
#include "foundation/Singletons.h"
#include "resources/IResLoader.h"
#include "resources/PageLoadSequence.h"

namespace engine {
class AssetBundleManifest;
}

namespace classic {

class IPageDownloader;
class PageDownload;

// The pages (asset bundles) of the game. On the device, pages are read from the streaming-assets folder on
// demand, each file once; the main page "Android" carries the manifest of pages and dependencies. The web build
// downloads every page before the game starts (loadMainPack). One page manager serves the whole run: its object
// is transient and survives scene loads. It is also the City side's page loader.
class ABPageMgr : public SingletonMono<ABPageMgr>, public City::NamedResLoader {
 public:
  // Where the web build's pages live on the asset host, after the host itself.
  static constexpr const char* kWebPagesPath = "/file/wechat/Gulpvale/v102/wechat.Gulpvale.v102.res/StreamingAssets/";

  std::shared_ptr<engine::AssetBundle> mainPage;
  std::shared_ptr<engine::AssetBundleManifest> abManifest;
  std::string webPath;
  std::string pagePath;
  // Loaded pages by name; a null entry marks a page whose asynchronous load is under way.
  std::map<std::string, std::shared_ptr<engine::AssetBundle>> abPageDic;
  // Asynchronous page loads waiting for pages.
  std::list<PageLoadSequence> ieList;
  bool isAnsycLoadMainPage = false;

  ABPageMgr();
  ~ABPageMgr() override;

  // The main page's file name.
  static const std::string& MainABPageName();

  // The build's choice of set-up: on-demand pages from the device (the default) or the web download.
  static bool UsesWebSetup();
  static void SetUseWebSetup(bool web);
  // The asset host of the web build (a build setting; the default is a placeholder that is never contacted).
  static const std::string& CdnHost();
  static void SetCdnHost(std::string host);

  // Start-up: the device set-up logs and calls back at once; the web set-up downloads every page first.
  void init(std::function<void()> callBack);
  // The web set-up as a timed sequence: main page and manifest, then every page of the manifest, then callback.
  engine::Coroutine loadMainPack(std::function<void()> callback);
  // How far the web set-up is, 0..1, by the pages of the manifest and the bytes of the one arriving (1 for the
  // device set-up, which fetches nothing); the loading screen shows it.
  float setupProgress() const;
  // Why the web set-up stopped (a page missing or damaged); empty while it goes well.
  const std::string& setupError() const { return setupError_; }
  // Where the web set-up downloads from; the default serves the files of pagePath locally (the web build's
  // default fetches them from webPath).
  void SetDownloader(std::unique_ptr<IPageDownloader> downloader);
  IPageDownloader& downloader();

  // The main page, the page's dependencies (all levels) and the page itself, each read once, synchronously.
  void LoadABPage(const std::string& pageName);
  std::shared_ptr<engine::Asset> LoadABPageRes(const std::string& pageName, const std::string& resName);
  std::shared_ptr<engine::Asset> LoadABPageRes(const std::string& pageName, const std::string& resName,
                                               std::type_index resType);
  template <class T>
  std::shared_ptr<T> LoadABPageRes(const std::string& pageName, const std::string& resName) {
    return std::dynamic_pointer_cast<T>(LoadABPageRes(pageName, resName, std::type_index(typeid(T))));
  }
  // The asset and its sub-assets of type T (the sprites of an atlas).
  template <class T>
  std::vector<std::shared_ptr<T>> LoadAssetWithSubAssets(const std::string& pageName, const std::string& resName) {
    std::vector<std::shared_ptr<T>> out;
    for (auto& a : LoadAssetWithSubAssets(pageName, resName, std::type_index(typeid(T))))
      if (auto t = std::dynamic_pointer_cast<T>(a)) out.push_back(std::move(t));
    return out;
  }
  std::vector<std::shared_ptr<engine::Asset>> LoadAssetWithSubAssets(const std::string& pageName,
                                                                     const std::string& resName,
                                                                     std::type_index resType);

  // The same asynchronously: the page and its dependencies arrive on later frames, then callback runs.
  void LoadABPageAsync(const std::string& pageName, std::function<void()> callback);
  using AssetCallback = std::function<void(std::shared_ptr<engine::Asset>)>;
  void LoadABPageResAsync(const std::string& pageName, const std::string& resName, AssetCallback callback);
  void LoadABPageResAsync(const std::string& pageName, const std::string& resName, std::type_index resType,
                          AssetCallback callback);
  // The asset as T, none when it is of another type.
  template <class T>
  void LoadABPageResAsync(const std::string& pageName, const std::string& resName,
                          std::function<void(std::shared_ptr<T>)> callback) {
    LoadABPageResAsync(pageName, resName, std::type_index(typeid(T)),
                       [callback = std::move(callback)](std::shared_ptr<engine::Asset> a) {
                         if (callback) callback(std::dynamic_pointer_cast<T>(a));
                       });
  }
  // One asynchronous page file load of path + "/" + name; a page is marked as under way in abPageDic at once.
  void LoadABFromFileAsync(const std::string& path, const std::string& name, bool isMainPage);

  // Unloads a loaded page (its loaded assets stay valid) and forgets it; nothing for a page not loaded.
  void UnloadABPackage(const std::string& pageName);
  // Unloads every page the engine holds and forgets them; the main page and manifest objects are kept.
  void UnloadAllABPackage();

  // City loader interface (the request names are kept by the base).
  std::shared_ptr<engine::Asset> LoadRes(std::type_index type) override;
  using City::IResLoader::LoadRes;

 protected:
  void Awake() override;
  void Update() override;

 private:
  PageLoadSequence PageLoad(std::string pageName, std::function<void()> callback);
  engine::Coroutine PageFileLoad(std::string path, std::string name, bool isMainPage);
  engine::Coroutine AssetLoad(std::string pageName, std::string resName, std::type_index resType,
                              AssetCallback callback);
  bool PageIsIn(const std::string& name) const;
  // The loaded page of the name, or null.
  std::shared_ptr<engine::AssetBundle> LoadedPage(const std::string& name) const;
  std::shared_ptr<engine::AssetBundle> ReadPageFile(const std::string& name) const;
  void KeepManifestOf(const std::shared_ptr<engine::AssetBundle>& main);

  engine::Coroutine FetchPage(std::string name);
  void FailSetup(const std::string& message);

  std::unique_ptr<IPageDownloader> downloader_;
  // The web set-up's progress: pages of the manifest fetched, and the download under way.
  size_t setupPagesDone_ = 0;
  size_t setupPagesTotal_ = 0;
  bool setupDone_ = false;
  std::shared_ptr<PageDownload> setupCurrent_;
  std::string setupError_;
};

}  // namespace classic
