#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/resources/Asset.h"

namespace engine {

class ResourceRequest;

// What an asset loader is given: the bytes of one file and ways to reach what lies beside it.
struct AssetSource {
  std::string path;       // logical path without extension ("UGUI/UI_Images/icon", or "<page>:<asset>")
  std::string name;       // file name without extension
  std::string extension;  // registered extension that matched, with its dot (".png", ".prefab.json")
  std::string bytes;      // whole file
  // Reads a file next to this one by its file name ("icon.atlas.json"); empty when absent.
  std::function<std::optional<std::string>(const std::string& fileName)> readSibling;
  // Resolves an asset reference made from inside this asset (a template's {"asset": ...}); none when missing.
  std::function<std::shared_ptr<Asset>(const std::string& path, std::type_index type)> resolve;
  // The same for every asset of the type at the path (sub-assets, to pick one by name).
  std::function<std::vector<std::shared_ptr<Asset>>(const std::string& path, std::type_index type)> resolveAll;
  // This same file as another type, or its sub-assets, through the same cache (a sprite reaches its texture so).
  std::function<std::shared_ptr<Asset>(std::type_index type)> loadAs;
  std::function<std::vector<std::shared_ptr<Asset>>(std::type_index type)> loadAllAs;
};

// A loader throws (any std::exception, with the reason) when the content is bad: the load answers none and the
// reason is logged once, naming the asset.
using AssetLoader = std::function<std::shared_ptr<Asset>(const AssetSource&)>;
// Sub-assets of one file (the sprites of an atlas).
using SubAssetLoader = std::function<std::vector<std::shared_ptr<Asset>>(const AssetSource&)>;

// Built-in resources under <assets>/Resources, addressed by path without extension. The extension decides the
// asset type; the longest registered extension wins (".prefab.json" over ".json"). Loaded assets are shared while
// anybody holds them; a missing resource is none, with a log line. Main thread only.
class Resources {
 public:
  // Root folder of the built-in resources (normally <assets>/Resources). Rescans the folder.
  static void SetRoot(const std::string& folder);
  static const std::string& root();

  // Loader registration, one per (extension, type); registering the pair again replaces the loader. Safe from any
  // static initialiser. A request finds the loader registered for exactly its type; a request for Asset itself
  // takes the first loader registered for the file's extension.
  static void RegisterLoader(const std::string& extension, std::type_index type, AssetLoader loader);
  static void RegisterSubAssetLoader(const std::string& extension, std::type_index type, SubAssetLoader loader);
  // Files with this extension travel with another file (".atlas.json" beside its ".png") and are never assets.
  static void RegisterSidecarExtension(const std::string& extension);

  static std::shared_ptr<Asset> Load(const std::string& path, std::type_index type);
  // The sub-assets of the type (the sprites of an atlas), else the asset alone; for Asset the asset and all of them.
  // A folder path gives this for every file under the folder, in path order.
  static std::vector<std::shared_ptr<Asset>> LoadAll(const std::string& path, std::type_index type);
  // Completes on a later frame of the current engine.
  static std::shared_ptr<ResourceRequest> LoadAsync(const std::string& path, std::type_index type);
  // Forgets cached assets nobody else holds.
  static void UnloadUnusedAssets();
  // True when a file with a registered extension exists at the path (no load, no log).
  static bool Exists(const std::string& path);

  template <class T>
  static std::shared_ptr<T> Load(const std::string& path) {
    return std::dynamic_pointer_cast<T>(Load(path, std::type_index(typeid(T))));
  }
  template <class T>
  static std::vector<std::shared_ptr<T>> LoadAll(const std::string& path) {
    std::vector<std::shared_ptr<T>> out;
    for (auto& a : LoadAll(path, std::type_index(typeid(T))))
      if (auto t = std::dynamic_pointer_cast<T>(a)) out.push_back(std::move(t));
    return out;
  }
  template <class T>
  static std::shared_ptr<ResourceRequest> LoadAsync(const std::string& path) {
    return LoadAsync(path, std::type_index(typeid(T)));
  }
};

}  // namespace engine
