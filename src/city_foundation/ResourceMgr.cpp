/*
 * Passes page-asset requests on to the loader held in loaderBase. Without one the two setters do
 * nothing and LoadRes logs an error and returns null, so Init comes before the first request.
 */
#include "city_foundation/ResourceMgr.h"

#include "engine/core/Log.h"

namespace City {

void ResourceMgr::SetABPath(const std::string& pageName, const std::string& resName) {
  if (loaderBase) loaderBase->SetABPath(pageName, resName);
}

void ResourceMgr::SetAssetPath(const std::string& pathName, const std::string& resName) {
  if (loaderBase) loaderBase->SetAssetPath(pathName, resName);
}

std::shared_ptr<engine::Asset> ResourceMgr::LoadRes(std::type_index type) {
  if (!loaderBase) {
    engine::Debug::LogError("ResourceMgr: no loader is set; the City boot sets one");
    return nullptr;
  }
  return loaderBase->LoadRes(type);
}

}  // namespace City
