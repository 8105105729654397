/*
 * Maps file extensions to the functions that turn file bytes into assets, in three lists: main
 * loaders, sub-asset loaders and sidecar extensions. Registration stores extensions in lower case,
 * and Match yields the stored spelling that FindMain and FindSub compare against. The lists are
 * scanned linearly, and their order decides which main loader answers a request for Asset.
 */
#include "engine/resources/LoaderRegistry.h"

#include "engine/core/TypeName.h"
#include "engine/resources/ResourcePath.h"

namespace engine {

LoaderRegistry& LoaderRegistry::Get() {
  static LoaderRegistry registry;
  return registry;
}

void LoaderRegistry::Register(const std::string& extension, std::type_index type, AssetLoader loader) {
  std::string ext = AsciiLower(extension);
  for (auto& e : main_) {
    if (e.extension == ext && e.type == type) {
      // Replacing in place keeps the entry's position, so a loader registered again keeps its turn
      // when FindMain takes the first one for Asset.
      e.loader = std::move(loader);
      return;
    }
  }
  main_.push_back({std::move(ext), type, std::move(loader)});
}

void LoaderRegistry::RegisterSub(const std::string& extension, std::type_index type, SubAssetLoader loader) {
  std::string ext = AsciiLower(extension);
  for (auto& e : sub_) {
    if (e.extension == ext && e.type == type) {
      e.loader = std::move(loader);
      return;
    }
  }
  sub_.push_back({std::move(ext), type, std::move(loader)});
}

void LoaderRegistry::RegisterSidecar(const std::string& extension) {
  std::string ext = AsciiLower(extension);
  for (auto& s : sidecars_)
    if (s == ext) return;
  sidecars_.push_back(std::move(ext));
}

std::optional<LoaderRegistry::ExtensionMatch> LoaderRegistry::Match(std::string_view fileName) const {
  std::string lower = AsciiLower(fileName);
  std::optional<ExtensionMatch> best;
  auto consider = [&](const std::string& ext, bool sidecar) {
    // At least one character of name must stay in front of the extension.
    if (ext.size() >= lower.size() || lower.compare(lower.size() - ext.size(), ext.size(), ext) != 0) return;
    // Only a strictly longer extension wins, so a tie keeps the earlier candidate: one registered
    // both for a loader and as a sidecar counts as the loader's. For "icon.atlas.json",
    // ".atlas.json" (11 characters) beats ".json" (5).
    if (!best || ext.size() > best->extension.size()) best = ExtensionMatch{ext, sidecar};
  };
  for (auto& e : main_) consider(e.extension, false);
  for (auto& e : sub_) consider(e.extension, false);
  for (auto& s : sidecars_) consider(s, true);
  return best;
}

// The extension is compared as given, so it must already be lower case. The returned loader
// pointer refers into main_ and holds only until a registration makes that vector grow.
std::optional<LoaderRegistry::MainLoader> LoaderRegistry::FindMain(const std::string& extension,
                                                                   std::type_index type) const {
  bool any = type == std::type_index(typeid(Asset));
  for (auto& e : main_)
    if (e.extension == extension && (any || e.type == type)) return MainLoader{e.type, &e.loader};
  return std::nullopt;
}

// Results follow registration order, and an extension without matching loaders gives an empty
// vector. The pointers refer into sub_ and have the same limited life as those from FindMain.
std::vector<LoaderRegistry::SubLoader> LoaderRegistry::FindSub(const std::string& extension,
                                                               std::type_index type) const {
  bool any = type == std::type_index(typeid(Asset));
  std::vector<SubLoader> out;
  for (auto& e : sub_)
    if (e.extension == extension && (any || e.type == type)) out.push_back({e.type, &e.loader});
  return out;
}

std::string DisplayTypeName(std::type_index type) {
  std::string name = TypeName(type);
  constexpr std::string_view prefix = "engine::";
  if (name.compare(0, prefix.size(), prefix) == 0) name.erase(0, prefix.size());
  return name;
}

}  // namespace engine
