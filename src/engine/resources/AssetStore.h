#pragma once
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/resources/FileIndex.h"
#include "engine/resources/Resources.h"

namespace engine {

// Loading and sharing of the assets of one store (the built-in resources, or one page): runs the registered
// loaders over its files and keeps what they made, so equal requests give the same pointer.
class AssetStore {
 public:
  AssetStore();
  virtual ~AssetStore();
  AssetStore(const AssetStore&) = delete;
  AssetStore& operator=(const AssetStore&) = delete;

  // True when a loader (main or sub-asset) exists for the file and the type.
  static bool CanLoad(const StoredFile& file, std::type_index type);

  // The main asset of the file for the type; null when no loader fits or the load failed (the failure is logged).
  std::shared_ptr<Asset> LoadMain(const StoredFile& file, std::type_index type);
  // The sub-assets of the type (the sprites of an atlas), else the main asset alone; for Asset itself the main
  // asset followed by every kind of sub-asset.
  std::vector<std::shared_ptr<Asset>> LoadWithSubAssets(const StoredFile& file, std::type_index type);

  // Forgets assets nobody outside the store holds (repeated until nothing more goes: a sprite can keep its texture).
  void DropUnused();
  void Clear();
  // Every asset the store holds right now.
  std::vector<std::shared_ptr<Asset>> HeldAssets() const;

 protected:
  virtual std::optional<std::string> ReadFile(const StoredFile& file) = 0;
  virtual std::optional<std::string> ReadSibling(const StoredFile& file, const std::string& fileName) = 0;
  // Answers references made from inside an asset of this store.
  virtual std::shared_ptr<Asset> Resolve(const std::string& path, std::type_index type) = 0;
  virtual std::vector<std::shared_ptr<Asset>> ResolveAll(const std::string& path, std::type_index type) = 0;
  // The path an asset of the file reports ("Excels/HoleLevel", "ui:Lev0").
  virtual std::string LogicalPath(const StoredFile& file) const = 0;

 private:
  using Key = std::pair<std::string, std::type_index>;
  std::vector<std::shared_ptr<Asset>> LoadSubs(const StoredFile& file, std::type_index loaderType,
                                               const SubAssetLoader& loader);
  std::optional<AssetSource> MakeSource(const StoredFile& file);

  std::map<Key, std::shared_ptr<Asset>> main_;
  std::map<Key, std::vector<std::shared_ptr<Asset>>> subs_;
  std::set<Key> loadingMain_;
  std::set<Key> loadingSubs_;
  // Lets the callbacks handed to loaders outlive the store safely.
  std::shared_ptr<AssetStore*> self_;
};

}  // namespace engine
