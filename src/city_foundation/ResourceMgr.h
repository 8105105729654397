#pragma once
#include <memory>
#include <string>

#include "city_foundation/Singletons.h"
#include "resources/IResLoader.h"

namespace City {

// The City's page-asset facade over an exchangeable loader (the City boot sets the page manager). A request
// is SetABPath, SetAssetPath, then LoadRes; the names stay set until the next request.
class ResourceMgr : public BaseManager<ResourceMgr> {
 public:
  std::shared_ptr<IResLoader> loaderBase;

  void Init(std::shared_ptr<IResLoader> loader) { loaderBase = std::move(loader); }
  void SetABPath(const std::string& pageName, const std::string& resName);
  void SetAssetPath(const std::string& pathName, const std::string& resName);
  // The asset of the last request as T, or none.
  template <class T>
  std::shared_ptr<T> LoadRes() {
    return std::dynamic_pointer_cast<T>(LoadRes(std::type_index(typeid(T))));
  }
  std::shared_ptr<engine::Asset> LoadRes(std::type_index type);

  // One whole request: page and asset name, then folder and path in the asset tree.
  template <class T>
  std::shared_ptr<T> Request(const std::string& page, const std::string& name, const std::string& folder,
                             const std::string& path) {
    SetABPath(page, name);
    SetAssetPath(folder, path);
    return LoadRes<T>();
  }

 private:
  friend class BaseManager<ResourceMgr>;
  ResourceMgr() = default;
};

}  // namespace City
