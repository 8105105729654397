#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "city_foundation/Singletons.h"
#include "resources/IResLoader.h"

namespace engine {
class AudioClip;
class Sprite;
class Template;
class Texture2D;
}  // namespace engine

namespace City {

enum class LoaderType { Resource = 0, Asset = 1, AB = 2 };

// Keeps the four names of the last request; delivers nothing. The kinds below differ only where noted.
class ResLoaderBase : public NamedResLoader {
 public:
  std::shared_ptr<engine::Asset> LoadRes(std::type_index /*type*/) override { return nullptr; }
  using IResLoader::LoadRes;

  // The asset-tree file extension of an asset of type T: ".Prefab", ".Png", ".Mp3", else none.
  template <class T>
  static std::string GetExtension() {
    if constexpr (std::is_same_v<T, engine::Template>) return ".Prefab";
    if constexpr (std::is_same_v<T, engine::Texture2D> || std::is_same_v<T, engine::Sprite>) return ".Png";
    if constexpr (std::is_same_v<T, engine::AudioClip>) return ".Mp3";
    return "";
  }
};

// The built-in resources kind: gives none.
class ResLoader : public ResLoaderBase {};

// The asset-tree kind: gives none; its start-up calls back at once.
class AssetLoader : public ResLoaderBase {
 public:
  void InitRes(std::function<void()> onComplete) override {
    if (onComplete) onComplete();
  }
};

// A loader component kept across scene loads; no factory kind makes it and it gives none.
class ABLoader : public SingletonAutoMono<ABLoader>, public ResLoaderBase {
 public:
  ABLoader() { DisableFrameHooks(); }
};

class ResLoaderFactory {
 public:
  // Resource: a new ResLoader; Asset: a new AssetLoader; AB: the page manager (not owned); else none.
  static std::shared_ptr<IResLoader> Create(LoaderType loaderType);
};

}  // namespace City
