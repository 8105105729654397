#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/Asset.h"

namespace engine {

// The list of pages and their dependencies, stored in the main page as "AssetBundleManifest.manifest.json":
//   {"pages": [{"name": "prefabs", "dependencies": ["ui"]}, {"name": "ui", "dependencies": []}]}
class AssetBundleManifest final : public Asset {
 public:
  struct Page {
    std::string name;
    std::vector<std::string> dependencies;
  };

  explicit AssetBundleManifest(std::vector<Page> pages);
  // Throws std::runtime_error naming what is wrong.
  static std::shared_ptr<AssetBundleManifest> Parse(const std::string& json);

  const char* typeName() const override { return "AssetBundleManifest"; }
  // Page names in manifest order.
  std::vector<std::string> GetAllAssetBundles() const;
  // Empty for an unknown page.
  std::vector<std::string> GetDirectDependencies(const std::string& page) const;
  // Dependencies at every level, each once, every page after the pages it depends on.
  std::vector<std::string> GetAllDependencies(const std::string& page) const;

 private:
  const Page* Find(const std::string& name) const;
  void Visit(const std::string& name, std::vector<std::string>& visiting, std::vector<std::string>& out) const;

  std::vector<Page> pages_;
};

}  // namespace engine
