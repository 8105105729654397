/*
 * Opens a zip archive held in memory as a page and serves typed assets from it. Both ways of
 * opening pass a duplicate check and meet in Open, which parses the archive, builds the file index
 * and enters the page in a process-wide registry. Requests then go through Locate to the page's
 * store, which picks a file and runs the shared loaders on it. The store pointer doubles as the
 * loaded flag: Unload clears it, and later requests log an error or come back empty. The async
 * calls queue requests whose Execute methods, at the end, run the same synchronous loads.
 */
#include "engine/resources/AssetBundle.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/resources/AssetBundleRequest.h"
#include "engine/resources/AssetStore.h"
#include "engine/resources/LoaderRegistry.h"
#include "engine/resources/ResourcePath.h"
#include "engine/resources/Resources.h"
#include "engine/resources/ZipArchive.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

// The registry's shared_ptrs keep a page alive while it is loaded, even if the caller drops its
// own. The read counts are keyed by absolute path and are not touched by unloading.
struct BundleRegistry {
  std::vector<std::shared_ptr<AssetBundle>> loaded;
  std::map<std::string, int> reads;
};
BundleRegistry& Registry() {
  static BundleRegistry registry;
  // A function-local static, so the reset hook is registered once, on the first use of the
  // registry, however often Registry() runs.
  static const bool resettable = (OnProcessReset([] { AssetBundle::UnloadAllAssetBundles(false); }), true);
  (void)resettable;
  return registry;
}

// One spelling per file, so that "a/../b" and "b" count as the same page. weakly_canonical accepts
// a path whose last parts do not exist, so a missing file is reported later, by the read. If it
// reports an error, the path comes back as given.
std::string AbsolutePath(const std::string& path) {
  std::error_code ec;
  fs::path p = fs::weakly_canonical(fs::absolute(path, ec), ec);
  return ec ? path : p.string();
}

}  // namespace

class PageStore final : public AssetStore {
 public:
  explicit PageStore(std::string pageName) : page_(std::move(pageName)) {}
  std::unique_ptr<ZipArchive> archive;
  FileIndex index;

  // The first file named so that can give the type: path first, then name, then name ignoring case.
  std::optional<StoredFile> Find(const std::string& name, std::type_index type) const {
    // A fourth pass tries the name as a file name. Each pass runs over all files before a looser
    // one starts, so an exact name beats one that differs in case. Within a pass, files without a
    // loader for the type are skipped: if two files share a name, the requested type decides
    // between them.
    for (int pass = 0; pass < 4; ++pass) {
      std::vector<StoredFile> found = pass == 0   ? index.FindByKey(name)
                                      : pass == 1 ? index.FindByName(name, false)
                                      : pass == 2 ? index.FindByName(name, true)
                                                  : index.FindByFile(name);
      for (auto& f : found)
        if (CanLoad(f, type)) return f;
    }
    return std::nullopt;
  }

 protected:
  std::optional<std::string> ReadFile(const StoredFile& file) override {
    if (!archive) return std::nullopt;
    return archive->Read(file.file);
  }
  std::optional<std::string> ReadSibling(const StoredFile& file, const std::string& fileName) override {
    // A name with a slash is refused, which limits siblings to the asset's own folder. The folder
    // and the name are joined without a separator, so this relies on DirName keeping the trailing
    // slash.
    if (!archive || fileName.find('/') != std::string::npos) return std::nullopt;
    std::string rel = std::string(DirName(file.file)) + fileName;
    if (!index.ContainsFile(rel)) return std::nullopt;
    return archive->Read(rel);
  }
  std::shared_ptr<Asset> Resolve(const std::string& path, std::type_index type) override {
    if (archive) {
      // A match in the page is final: if its load fails, the null is returned and the built-in
      // resources are not tried.
      if (auto f = Find(path, type)) return LoadMain(*f, type);
    }
    return Resources::Load(path, type);
  }
  std::vector<std::shared_ptr<Asset>> ResolveAll(const std::string& path, std::type_index type) override {
    if (archive) {
      if (auto f = Find(path, type)) return LoadWithSubAssets(*f, type);
    }
    return Resources::LoadAll(path, type);
  }
  std::string LogicalPath(const StoredFile& file) const override { return page_ + ":" + file.name; }

 private:
  std::string page_;
};

// A null store means the page is unloaded; name and filePath stay readable after that.
struct AssetBundle::Impl {
  std::string name;
  std::string filePath;
  std::unique_ptr<PageStore> store;
};

AssetBundle::AssetBundle() : impl_(std::make_unique<Impl>()) {}
AssetBundle::~AssetBundle() = default;

namespace {
// Pages are compared by origin, not by name, so two files with the same file name in different
// folders can be loaded together.
bool AlreadyLoaded(const std::string& call, const std::string& given, const std::string& origin) {
  for (auto& b : Registry().loaded) {
    if (b->filePath() == origin) {
      Debug::LogError(call + ": '" + given + "' is already loaded as page '" + b->name() + "'; unload it first");
      return true;
    }
  }
  return false;
}
}  // namespace

std::shared_ptr<AssetBundle> AssetBundle::Open(const std::string& call, const std::string& given,
                                               const std::string& origin, std::string bytes) {
  // The constructor is private, which rules out make_shared here.
  std::shared_ptr<AssetBundle> bundle(new AssetBundle());
  bundle->impl_->name = std::string(BaseName(origin));
  bundle->impl_->filePath = origin;
  auto store = std::make_unique<PageStore>(bundle->impl_->name);
  try {
    // ZipArchive throws on bytes it cannot use. The page is not registered yet at this point, so a
    // failure leaves nothing to undo.
    store->archive = std::make_unique<ZipArchive>(std::move(bytes));
  } catch (const std::exception& e) {
    Debug::LogError(call + ": '" + given + "' is " + e.what());
    return nullptr;
  }
  store->index.Build(store->archive->fileNames());
  bundle->impl_->store = std::move(store);
  Registry().loaded.push_back(bundle);
  return bundle;
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& path) {
  std::string absolute = AbsolutePath(path);
  if (AlreadyLoaded("AssetBundle.LoadFromFile", path, absolute)) return nullptr;
  auto data = ReadWholeFile(absolute);
  if (!data) {
    Debug::LogError("AssetBundle.LoadFromFile: cannot read '" + path + "'");
    return nullptr;
  }
  // Counted once the bytes are read and before they are parsed, so a file that turns out not to be
  // a zip still adds one.
  ++Registry().reads[absolute];
  return Open("AssetBundle.LoadFromFile", path, fs::path(absolute).generic_string(), std::move(*data));
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(const std::string& origin, std::string bytes) {
  if (AlreadyLoaded("AssetBundle.LoadFromMemory", origin, origin)) return nullptr;
  return Open("AssetBundle.LoadFromMemory", origin, origin, std::move(bytes));
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(const std::string& path) {
  auto request = std::make_shared<AssetBundleCreateRequest>(path);
  AsyncOperation::Start(request);
  return request;
}

std::vector<std::shared_ptr<AssetBundle>> AssetBundle::GetAllLoadedAssetBundles() { return Registry().loaded; }

void AssetBundle::UnloadAllAssetBundles(bool unloadAllObjects) {
  // Works on a copy, because each Unload erases its page from the registry list.
  auto all = Registry().loaded;
  for (auto& b : all) b->Unload(unloadAllObjects);
}

int AssetBundle::FileReadCount(const std::string& path) {
  auto& reads = Registry().reads;
  auto it = reads.find(AbsolutePath(path));
  return it == reads.end() ? 0 : it->second;
}

void AssetBundle::ResetFileReadCounts() { Registry().reads.clear(); }

const std::string& AssetBundle::name() const { return impl_->name; }
const std::string& AssetBundle::filePath() const { return impl_->filePath; }
bool AssetBundle::isLoaded() const { return impl_->store != nullptr; }

// Asks for the base type Asset and logs nothing; an unloaded page simply answers false.
bool AssetBundle::Contains(const std::string& name) const {
  return impl_->store && impl_->store->Find(name, typeid(Asset)).has_value();
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
  std::vector<std::string> out;
  if (!impl_->store) return out;
  for (auto& f : impl_->store->index.All()) out.push_back(f.file);
  return out;
}

namespace {
// The page's file for a request; none with a log line when the page is unloaded or has no such asset.
std::optional<StoredFile> Locate(const std::string& page, const PageStore* store, const std::string& name,
                                 std::type_index type) {
  if (!store) {
    Debug::LogError("AssetBundle '" + page + "' is unloaded; cannot load '" + name + "'");
    return std::nullopt;
  }
  auto file = store->Find(name, type);
  if (!file) Debug::LogWarning("AssetBundle '" + page + "' has no " + DisplayTypeName(type) + " named '" + name + "'");
  return file;
}
}  // namespace

std::shared_ptr<Asset> AssetBundle::LoadAsset(const std::string& name, std::type_index type) {
  auto file = Locate(impl_->name, impl_->store.get(), name, type);
  if (!file) return nullptr;
  // Locate accepts a file that has either a main or a sub-asset loader for the type, so the two
  // cases are told apart here.
  if (LoaderRegistry::Get().FindMain(file->extension, type)) return impl_->store->LoadMain(*file, type);
  // Only sub-assets of this type come from the file: the first one stands for it.
  auto all = impl_->store->LoadWithSubAssets(*file, type);
  return all.empty() ? nullptr : all.front();
}

std::vector<std::shared_ptr<Asset>> AssetBundle::LoadAssetWithSubAssets(const std::string& name,
                                                                       std::type_index type) {
  auto file = Locate(impl_->name, impl_->store.get(), name, type);
  if (!file) return {};
  return impl_->store->LoadWithSubAssets(*file, type);
}

std::vector<std::shared_ptr<Asset>> AssetBundle::LoadAllAssets(std::type_index type) {
  std::vector<std::shared_ptr<Asset>> out;
  if (!impl_->store) {
    Debug::LogError("AssetBundle '" + impl_->name + "' is unloaded; cannot load its assets");
    return out;
  }
  for (auto& f : impl_->store->index.All()) {
    if (!AssetStore::CanLoad(f, type)) continue;
    for (auto& a : impl_->store->LoadWithSubAssets(f, type)) out.push_back(a);
  }
  return out;
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAssetAsync(const std::string& name, std::type_index type) {
  // The request holds a shared_ptr to the page, so the object outlives the wait. If the page is
  // unloaded meanwhile, the load logs an error and gives no assets.
  auto request = std::make_shared<AssetBundleRequest>(shared_from_this(), AssetBundleRequest::Kind::Asset, name, type);
  AsyncOperation::Start(request);
  return request;
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAssetWithSubAssetsAsync(const std::string& name,
                                                                             std::type_index type) {
  auto request =
      std::make_shared<AssetBundleRequest>(shared_from_this(), AssetBundleRequest::Kind::WithSubAssets, name, type);
  AsyncOperation::Start(request);
  return request;
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAllAssetsAsync(std::type_index type) {
  auto request = std::make_shared<AssetBundleRequest>(shared_from_this(), AssetBundleRequest::Kind::All, "", type);
  AsyncOperation::Start(request);
  return request;
}

void AssetBundle::Unload(bool /*unloadAllLoadedObjects*/) {
  // A second Unload does nothing.
  if (!impl_->store) return;
  impl_->store.reset();
  auto& loaded = Registry().loaded;
  // The registry may hold the last reference to this page, so the erase comes last and no member
  // is used after it.
  std::erase_if(loaded, [this](const std::shared_ptr<AssetBundle>& b) { return b.get() == this; });
}

// A failed load still completes the request, with a null bundle.
void AssetBundleCreateRequest::Execute() { bundle_ = AssetBundle::LoadFromFile(path_); }

void AssetBundleRequest::Execute() {
  switch (kind_) {
    case Kind::Asset:
      // A null result is not stored, so a failed load leaves the list empty.
      if (auto a = bundle_->LoadAsset(name_, type_)) assets_.push_back(std::move(a));
      break;
    case Kind::WithSubAssets:
      assets_ = bundle_->LoadAssetWithSubAssets(name_, type_);
      break;
    case Kind::All:
      assets_ = bundle_->LoadAllAssets(type_);
      break;
  }
}

}  // namespace engine
