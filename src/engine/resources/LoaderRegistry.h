#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/resources/Resources.h"

namespace engine {

// Every asset loader by (extension, type). Filled from static initialisers in any order: the instance is a
// function-local static, so it exists before the first registration.
class LoaderRegistry {
 public:
  static LoaderRegistry& Get();

  void Register(const std::string& extension, std::type_index type, AssetLoader loader);
  void RegisterSub(const std::string& extension, std::type_index type, SubAssetLoader loader);
  // Files with this extension belong to another file (an atlas beside its image) and are never assets.
  void RegisterSidecar(const std::string& extension);

  struct ExtensionMatch {
    std::string extension;  // lower case, with its dot
    bool sidecar = false;
  };
  // The longest registered extension the file name ends with (case-insensitive); none when nothing matches.
  std::optional<ExtensionMatch> Match(std::string_view fileName) const;

  struct MainLoader {
    std::type_index type;
    const AssetLoader* loader;
  };
  // The loader of exactly this type, or for Asset itself the first one registered for the extension.
  std::optional<MainLoader> FindMain(const std::string& extension, std::type_index type) const;

  struct SubLoader {
    std::type_index type;
    const SubAssetLoader* loader;
  };
  // Sub-asset loaders of the extension for the type (all of them for Asset).
  std::vector<SubLoader> FindSub(const std::string& extension, std::type_index type) const;

 private:
  LoaderRegistry() = default;

  template <class L>
  struct Entry {
    std::string extension;
    std::type_index type;
    L loader;
  };
  std::vector<Entry<AssetLoader>> main_;
  std::vector<Entry<SubAssetLoader>> sub_;
  std::vector<std::string> sidecars_;
};

// Readable type name for log lines ("Texture2D" for engine::Texture2D).
std::string DisplayTypeName(std::type_index type);

}  // namespace engine
