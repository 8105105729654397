#pragma once
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/resources/Asset.h"

namespace engine {

class AssetBundleCreateRequest;
class AssetBundleRequest;

// A page: a zip archive of assets, read once into memory when loaded. Its assets are found by asset name (file
// name without extension; exact match first, then ignoring case) or by relative path without extension, and go
// through the same loaders as built-in resources; their path() is "<page>:<name>". References made from inside
// a page's asset look in the same page first, then in the built-in resources. Main thread only.
class AssetBundle : public std::enable_shared_from_this<AssetBundle> {
 public:
  ~AssetBundle();
  AssetBundle(const AssetBundle&) = delete;
  AssetBundle& operator=(const AssetBundle&) = delete;

  // Null (with an error line) when the file cannot be read, is no zip, or is already loaded.
  static std::shared_ptr<AssetBundle> LoadFromFile(const std::string& path);
  // The same, completing on a later frame.
  static std::shared_ptr<AssetBundleCreateRequest> LoadFromFileAsync(const std::string& path);
  // A page whose bytes arrived otherwise (a download): origin (its URL) stands for the file, and names the page
  // by its last part. Null (with an error line) when the bytes are no zip or the origin is already loaded.
  static std::shared_ptr<AssetBundle> LoadFromMemory(const std::string& origin, std::string bytes);
  // Loaded pages in load order.
  static std::vector<std::shared_ptr<AssetBundle>> GetAllLoadedAssetBundles();
  static void UnloadAllAssetBundles(bool unloadAllObjects);
  // How often the file at path (as given, made absolute) was read by LoadFromFile; for tests and diagnostics.
  static int FileReadCount(const std::string& path);
  static void ResetFileReadCounts();

  // The page name: the file name.
  const std::string& name() const;
  // The absolute file it was read from.
  const std::string& filePath() const;
  bool isLoaded() const;

  bool Contains(const std::string& name) const;
  // Relative paths (with extension) of every asset in the page, sorted.
  std::vector<std::string> GetAllAssetNames() const;

  // Null (with a warning) when the page holds no such asset of the type.
  std::shared_ptr<Asset> LoadAsset(const std::string& name, std::type_index type);
  // The asset's sub-assets of the type (the sprites of an atlas), or the asset alone.
  std::vector<std::shared_ptr<Asset>> LoadAssetWithSubAssets(const std::string& name, std::type_index type);
  // Every asset of the type in the page (sub-assets included), in path order.
  std::vector<std::shared_ptr<Asset>> LoadAllAssets(std::type_index type = typeid(Asset));
  std::shared_ptr<AssetBundleRequest> LoadAssetAsync(const std::string& name, std::type_index type);
  std::shared_ptr<AssetBundleRequest> LoadAssetWithSubAssetsAsync(const std::string& name, std::type_index type);
  std::shared_ptr<AssetBundleRequest> LoadAllAssetsAsync(std::type_index type = typeid(Asset));

  // Forgets the page's contents and its own references to the assets loaded from it, and takes it off the list
  // of loaded pages (its file can then be loaded again). Loaded assets are shared, so they stay valid for
  // whoever holds them either way; unloadAllLoadedObjects is accepted for engine-style calls and changes nothing.
  void Unload(bool unloadAllLoadedObjects);

  template <class T>
  std::shared_ptr<T> LoadAsset(const std::string& name) {
    return std::dynamic_pointer_cast<T>(LoadAsset(name, std::type_index(typeid(T))));
  }
  template <class T>
  std::vector<std::shared_ptr<T>> LoadAssetWithSubAssets(const std::string& name) {
    return Cast<T>(LoadAssetWithSubAssets(name, std::type_index(typeid(T))));
  }
  template <class T>
  std::vector<std::shared_ptr<T>> LoadAllAssets() {
    return Cast<T>(LoadAllAssets(std::type_index(typeid(T))));
  }
  template <class T>
  std::shared_ptr<AssetBundleRequest> LoadAssetAsync(const std::string& name) {
    return LoadAssetAsync(name, std::type_index(typeid(T)));
  }

 private:
  static std::shared_ptr<AssetBundle> Open(const std::string& call, const std::string& given, const std::string& origin,
                                           std::string bytes);
  struct Impl;
  AssetBundle();

  template <class T>
  static std::vector<std::shared_ptr<T>> Cast(const std::vector<std::shared_ptr<Asset>>& all) {
    std::vector<std::shared_ptr<T>> out;
    for (auto& a : all)
      if (auto t = std::dynamic_pointer_cast<T>(a)) out.push_back(std::move(t));
    return out;
  }

  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
