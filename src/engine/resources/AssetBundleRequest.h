/*
 * Requests that keep the arguments of a page or asset load until Execute runs it, then hold the
 * result. Before that, and after a failed load, the accessors give null or an empty list.
 */
#pragma once
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/resources/Asset.h"
#include "engine/resources/AsyncOperation.h"

namespace engine {

class AssetBundle;

// AssetBundle::LoadFromFileAsync: the page (or null) once done.
class AssetBundleCreateRequest final : public AsyncOperation {
 public:
  explicit AssetBundleCreateRequest(std::string path) : path_(std::move(path)) {}
  const std::shared_ptr<AssetBundle>& assetBundle() const { return bundle_; }
  const std::string& path() const { return path_; }

 protected:
  void Execute() override;

 private:
  std::string path_;
  std::shared_ptr<AssetBundle> bundle_;
};

// An asynchronous asset load from a page: asset() is the first of allAssets() (null when none).
class AssetBundleRequest final : public AsyncOperation {
 public:
  enum class Kind { Asset, WithSubAssets, All };
  AssetBundleRequest(std::shared_ptr<AssetBundle> bundle, Kind kind, std::string name, std::type_index type)
      : bundle_(std::move(bundle)), kind_(kind), name_(std::move(name)), type_(type) {}

  std::shared_ptr<Asset> asset() const { return assets_.empty() ? nullptr : assets_.front(); }
  template <class T>
  std::shared_ptr<T> asset() const {
    // Looks at the first asset alone: null if that one is no T, even when a later one is.
    return std::dynamic_pointer_cast<T>(asset());
  }
  const std::vector<std::shared_ptr<Asset>>& allAssets() const { return assets_; }

 protected:
  void Execute() override;

 private:
  // Keeps the bundle object alive for Execute, even if the page has meanwhile been unloaded and
  // left the registry.
  std::shared_ptr<AssetBundle> bundle_;
  Kind kind_;
  // Not used for Kind::All, which goes by type_ alone.
  std::string name_;
  std::type_index type_;
  std::vector<std::shared_ptr<Asset>> assets_;
};

}  // namespace engine
