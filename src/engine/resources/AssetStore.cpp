/*
 * Turns stored files into shared assets and caches them by file and loader type. LoadMain and
 * LoadSubs check the cache, guard against recursion, build an AssetSource and run the loader on
 * it; LoadWithSubAssets combines the two. Loaders can call back into the store through the
 * source's closures, so these methods must bear being re-entered. DropUnused and Clear release the
 * cached references.
 */
#include "engine/resources/AssetStore.h"

#include <algorithm>
#include <exception>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/resources/LoaderRegistry.h"

namespace engine {

namespace {
const std::type_index kAnyAsset(typeid(Asset));

// Fills only what the loader left empty, so sub-assets keep their own names.
void Stamp(Asset& asset, const StoredFile& file, const std::string& logicalPath) {
  if (asset.name().empty()) asset.SetName(file.name);
  if (asset.path().empty()) asset.SetPath(logicalPath);
}
}  // namespace

// A shared cell pointing back at the store. Closures hold it weakly, so they neither keep the
// store alive nor reach a destroyed one.
AssetStore::AssetStore() : self_(std::make_shared<AssetStore*>(this)) {}

// Needed besides the weak pointers: a closure that has locked the cell keeps it alive and must see
// null.
AssetStore::~AssetStore() { *self_ = nullptr; }

bool AssetStore::CanLoad(const StoredFile& file, std::type_index type) {
  auto& reg = LoaderRegistry::Get();
  return reg.FindMain(file.extension, type).has_value() || !reg.FindSub(file.extension, type).empty();
}

std::optional<AssetSource> AssetStore::MakeSource(const StoredFile& file) {
  auto bytes = ReadFile(file);
  if (!bytes) {
    Debug::LogError("cannot read " + LogicalPath(file) + " (" + file.file + ")");
    return std::nullopt;
  }
  AssetSource src;
  src.path = LogicalPath(file);
  src.name = file.name;
  src.extension = file.extension;
  src.bytes = std::move(*bytes);
  std::weak_ptr<AssetStore*> weak = self_;
  // The file is captured by value because the closure may outlive the caller's StoredFile.
  src.readSibling = [weak, file](const std::string& fileName) -> std::optional<std::string> {
    auto self = weak.lock();
    if (!self || !*self) return std::nullopt;
    return (*self)->ReadSibling(file, fileName);
  };
  // An asset can outlive its store (a template kept after its page was unloaded): its references then go to
  // the built-in resources.
  src.resolve = [weak](const std::string& path, std::type_index type) -> std::shared_ptr<Asset> {
    auto self = weak.lock();
    if (!self || !*self) return Resources::Load(path, type);
    return (*self)->Resolve(path, type);
  };
  src.resolveAll = [weak](const std::string& path, std::type_index type) -> std::vector<std::shared_ptr<Asset>> {
    auto self = weak.lock();
    if (!self || !*self) return Resources::LoadAll(path, type);
    return (*self)->ResolveAll(path, type);
  };
  src.loadAs = [weak, file](std::type_index type) -> std::shared_ptr<Asset> {
    auto self = weak.lock();
    if (!self || !*self) return nullptr;
    return (*self)->LoadMain(file, type);
  };
  src.loadAllAs = [weak, file](std::type_index type) -> std::vector<std::shared_ptr<Asset>> {
    auto self = weak.lock();
    if (!self || !*self) return {};
    return (*self)->LoadWithSubAssets(file, type);
  };
  return src;
}

std::shared_ptr<Asset> AssetStore::LoadMain(const StoredFile& file, std::type_index type) {
  auto found = LoaderRegistry::Get().FindMain(file.extension, type);
  if (!found) return nullptr;
  // Keyed by the loader's type, not the requested one, so asking for Asset and for the concrete
  // type gives the same instance when both find the same loader.
  Key key{file.file, found->type};
  if (auto it = main_.find(key); it != main_.end()) return it->second;
  // Catches cycles: if A's loader resolves B and B's resolves A, the second entry for A stops here
  // with null instead of recursing without end.
  if (!loadingMain_.insert(key).second) {
    Debug::LogError(LogicalPath(file) + ": the asset refers to itself while loading");
    return nullptr;
  }
  AssetLoader loader = *found->loader;  // a copy: loaders may register others while running
  std::shared_ptr<Asset> asset;
  if (auto src = MakeSource(file)) {
    try {
      asset = loader(*src);
      if (!asset) Debug::LogError(src->path + ": cannot be loaded as " + DisplayTypeName(found->type));
    } catch (const std::exception& e) {
      Debug::LogError(src->path + ": " + e.what());
    }
  }
  loadingMain_.erase(key);
  // Failures are not cached; the next request runs the loader again.
  if (!asset) return nullptr;
  Stamp(*asset, file, LogicalPath(file));
  main_[key] = asset;
  return asset;
}

std::vector<std::shared_ptr<Asset>> AssetStore::LoadSubs(const StoredFile& file, std::type_index loaderType,
                                                         const SubAssetLoader& found) {
  Key key{file.file, loaderType};
  if (auto it = subs_.find(key); it != subs_.end()) return it->second;
  if (!loadingSubs_.insert(key).second) {
    Debug::LogError(LogicalPath(file) + ": the asset refers to itself while loading");
    return {};
  }
  SubAssetLoader loader = found;
  std::vector<std::shared_ptr<Asset>> assets;
  bool ok = false;
  if (auto src = MakeSource(file)) {
    try {
      assets = loader(*src);
      // Tells an empty result, which is cached, from a failed load, which is not.
      ok = true;
    } catch (const std::exception& e) {
      Debug::LogError(src->path + ": " + e.what());
    }
  }
  loadingSubs_.erase(key);
  if (!ok) return {};
  std::string logical = LogicalPath(file);
  // Must come before stamping, which dereferences each entry.
  std::erase(assets, nullptr);
  for (auto& a : assets) Stamp(*a, file, logical);
  subs_[key] = assets;
  return assets;
}

std::vector<std::shared_ptr<Asset>> AssetStore::LoadWithSubAssets(const StoredFile& file, std::type_index type) {
  auto& reg = LoaderRegistry::Get();
  std::vector<std::shared_ptr<Asset>> out;
  auto subs = reg.FindSub(file.extension, type);
  // For Asset the main asset comes first, then what each sub-loader gives. The search drops
  // repeats, as a sub-loader may hand back the main asset itself.
  if (type == kAnyAsset) {
    if (auto main = LoadMain(file, type)) out.push_back(main);
    for (auto& s : subs)
      for (auto& a : LoadSubs(file, s.type, *s.loader))
        if (std::find(out.begin(), out.end(), a) == out.end()) out.push_back(a);
    return out;
  }
  // For another type the sub-assets take precedence, and the main asset is not tried even if their
  // list is empty.
  if (!subs.empty()) return LoadSubs(file, subs.front().type, *subs.front().loader);
  if (auto main = LoadMain(file, type)) out.push_back(main);
  return out;
}

void AssetStore::DropUnused() {
  // Repeats until a pass erases nothing, because dropping one asset can free others. A material
  // may hold the last outside reference to a texture, which then becomes unused in turn.
  for (bool changed = true; changed;) {
    changed = false;
    // References the store itself holds; an asset held only by those is unused.
    std::unordered_map<const Asset*, long> held;
    for (auto& [k, a] : main_) ++held[a.get()];
    for (auto& [k, list] : subs_)
      for (auto& a : list) ++held[a.get()];
    // An asset in both main_ and a sub list has held 2: a use count of 2 means unused, 3 means
    // someone else has it.
    auto unused = [&](const std::shared_ptr<Asset>& a) { return a.use_count() <= held[a.get()]; };
    for (auto it = main_.begin(); it != main_.end();) {
      if (unused(it->second)) {
        it = main_.erase(it);
        changed = true;
      } else {
        ++it;
      }
    }
    for (auto it = subs_.begin(); it != subs_.end();) {
      // A list goes as a whole or stays as a whole, so one sprite in use keeps its siblings
      // cached. An empty list passes the test and is dropped.
      if (std::all_of(it->second.begin(), it->second.end(), unused)) {
        it = subs_.erase(it);
        changed = true;
      } else {
        ++it;
      }
    }
  }
}

// Releases the store's references only. An asset still held elsewhere lives on, but the next load
// creates a second instance.
void AssetStore::Clear() {
  main_.clear();
  subs_.clear();
}

std::vector<std::shared_ptr<Asset>> AssetStore::HeldAssets() const {
  std::vector<std::shared_ptr<Asset>> out;
  for (auto& [k, a] : main_) out.push_back(a);
  // Sub-assets already listed, for instance from main_, are not added again.
  for (auto& [k, list] : subs_)
    for (auto& a : list)
      if (std::find(out.begin(), out.end(), a) == out.end()) out.push_back(a);
  return out;
}

}  // namespace engine
