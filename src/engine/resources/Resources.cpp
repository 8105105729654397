/*
 * Turns a logical path and a type into shared assets, using one process-wide store that pairs a
 * root folder with an index of its files. SetRoot scans the folder and fills the index; lookups
 * then go through Locate, which checks the path and picks a file, before the store runs the
 * loader. An asset that refers to others comes back in through the store's Resolve hooks, which
 * call Load and LoadAll again. Loader registration bypasses the store and goes to LoaderRegistry.
 */
#include "engine/resources/Resources.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/resources/AssetStore.h"
#include "engine/resources/FileIndex.h"
#include "engine/resources/LoaderRegistry.h"
#include "engine/resources/ResourcePath.h"
#include "engine/resources/ResourceRequest.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

class BuiltInStore final : public AssetStore {
 public:
  std::string root;
  FileIndex index;

 protected:
  std::optional<std::string> ReadFile(const StoredFile& file) override { return ReadWholeFile(root + "/" + file.file); }
  // Accepts a bare file name only, so a slash is refused before the general path check. The name
  // is appended directly to DirName's result, which must therefore bring its own trailing slash:
  // "ui/" and "icon.atlas.json" give "ui/icon.atlas.json". A file the index does not know is not
  // read, even if it is on disk.
  std::optional<std::string> ReadSibling(const StoredFile& file, const std::string& fileName) override {
    std::string why;
    if (fileName.find('/') != std::string::npos || !IsSafeRelativePath(fileName, why)) return std::nullopt;
    std::string rel = std::string(DirName(file.file)) + fileName;
    if (!index.ContainsFile(rel)) return std::nullopt;
    return ReadWholeFile(root + "/" + rel);
  }
  // Going through the public Load gives a reference made inside an asset the same path check and
  // log line as a direct request.
  std::shared_ptr<Asset> Resolve(const std::string& path, std::type_index type) override {
    return Resources::Load(path, type);
  }
  std::vector<std::shared_ptr<Asset>> ResolveAll(const std::string& path, std::type_index type) override {
    return Resources::LoadAll(path, type);
  }
  std::string LogicalPath(const StoredFile& file) const override { return file.key; }
};

// Built on the first call, so its use does not depend on the order in which static objects of
// different files are initialised.
BuiltInStore& Store() {
  static BuiltInStore store;
  return store;
}

// One part with a leading dot is enough: "ui/.cache/a.png" is hidden just like ".a.png".
bool IsHidden(const fs::path& rel) {
  for (const auto& part : rel) {
    std::string s = part.string();
    if (!s.empty() && s.front() == '.') return true;
  }
  return false;
}

// Returns file paths relative to the folder, in whatever order the directory iterator yields them.
// A missing folder gives a warning and an empty list.
std::vector<std::string> ScanFolder(const std::string& folder) {
  std::vector<std::string> files;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    Debug::LogWarning("Resources: folder '" + folder + "' does not exist; no built-in resources");
    return files;
  }
  fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
  // The increment that takes ec reports a failure there instead of throwing; the loop then ends
  // and the files found so far are kept.
  for (; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    fs::path rel = it->path().lexically_relative(folder);
    if (IsHidden(rel)) continue;
    // generic_string uses forward slashes on every platform, matching the separators that
    // ReadSibling and LoadAll put into their paths.
    files.push_back(rel.generic_string());
  }
  if (ec) Debug::LogWarning("Resources: scanning '" + folder + "' stopped early: " + ec.message());
  return files;
}

// The first file at the path that can give the type; none (with the reason) otherwise.
std::optional<StoredFile> Locate(const std::string& path, std::type_index type, bool quiet, const char* op) {
  std::string why;
  if (!IsSafeRelativePath(path, why)) {
    if (!quiet) Debug::LogWarning(std::string("Resources.") + op + "('" + path + "') refused: " + why);
    return std::nullopt;
  }
  auto& store = Store();
  auto candidates = store.index.FindByKey(path);
  // Files that differ only in extension share a key, so "a.png" and "a.txt" are both candidates
  // for "a"; those that cannot give the type are passed over.
  for (auto& f : candidates)
    if (AssetStore::CanLoad(f, type)) return f;
  if (!quiet) {
    // The two wordings separate a wrong path from a right path that holds another type.
    std::string what = candidates.empty() ? "no resource" : "no resource of type " + DisplayTypeName(type);
    Debug::LogWarning(std::string("Resources.") + op + ": " + what + " at '" + path + "'" +
                      (store.root.empty() ? " (no resource folder set)" : ""));
  }
  return std::nullopt;
}

}  // namespace

void Resources::SetRoot(const std::string& folder) {
  auto& store = Store();
  store.Clear();
  // Trailing slashes go because file paths are joined to the root with their own "/": "res//"
  // becomes "res". A lone "/" is kept, since trimming it would leave an empty root.
  store.root = folder;
  while (store.root.size() > 1 && store.root.back() == '/') store.root.pop_back();
  // An empty folder name builds an empty index without a scan, so it does not cause the
  // missing-folder warning.
  store.index.Build(folder.empty() ? std::vector<std::string>{} : ScanFolder(store.root));
}

const std::string& Resources::root() { return Store().root; }

void Resources::RegisterLoader(const std::string& extension, std::type_index type, AssetLoader loader) {
  LoaderRegistry::Get().Register(extension, type, std::move(loader));
}

void Resources::RegisterSubAssetLoader(const std::string& extension, std::type_index type, SubAssetLoader loader) {
  LoaderRegistry::Get().RegisterSub(extension, type, std::move(loader));
}

void Resources::RegisterSidecarExtension(const std::string& extension) {
  LoaderRegistry::Get().RegisterSidecar(extension);
}

std::shared_ptr<Asset> Resources::Load(const std::string& path, std::type_index type) {
  auto file = Locate(path, type, false, "Load");
  if (!file) return nullptr;
  // Locate can also accept a file that has just a sub-asset loader for the type, so the main
  // loader has to be looked up before LoadMain is used.
  if (LoaderRegistry::Get().FindMain(file->extension, type)) return Store().LoadMain(*file, type);
  // Only sub-assets of this type come from the file: the first one stands for it.
  auto all = Store().LoadWithSubAssets(*file, type);
  return all.empty() ? nullptr : all.front();
}

std::vector<std::shared_ptr<Asset>> Resources::LoadAll(const std::string& path, std::type_index type) {
  auto& store = Store();
  std::string why;
  // A refused path is not reported here; it falls through to Locate below, which logs the reason.
  if (IsSafeRelativePath(path, why)) {
    std::string folder = path.back() == '/' ? path : path + "/";
    auto under = store.index.FindUnderFolder(folder);
    // A file at the exact path wins over a folder of the same name: with "ui.png" and "ui/a.png"
    // present, "ui" means the file.
    if (!under.empty() && store.index.FindByKey(path).empty()) {
      std::vector<std::shared_ptr<Asset>> out;
      // Files that cannot give the type are skipped without a log line, so a folder with no match
      // gives an empty list.
      for (auto& f : under)
        if (AssetStore::CanLoad(f, type))
          for (auto& a : store.LoadWithSubAssets(f, type)) out.push_back(std::move(a));
      return out;
    }
  }
  auto file = Locate(path, type, false, "LoadAll");
  if (!file) return {};
  return store.LoadWithSubAssets(*file, type);
}

// Nothing is checked here; a bad path is refused and logged when the request's Execute calls Load.
std::shared_ptr<ResourceRequest> Resources::LoadAsync(const std::string& path, std::type_index type) {
  auto request = std::make_shared<ResourceRequest>(path, type);
  AsyncOperation::Start(request);
  return request;
}

void Resources::UnloadUnusedAssets() { Store().DropUnused(); }

bool Resources::Exists(const std::string& path) {
  return Locate(path, std::type_index(typeid(Asset)), true, "Exists").has_value();
}

}  // namespace engine
