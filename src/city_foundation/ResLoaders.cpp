#include "city_foundation/ResLoaders.h"

#include "engine/scene/ComponentRegistry.h"
#include "resources/ABPageMgr.h"

namespace City {

std::shared_ptr<IResLoader> ResLoaderFactory::Create(LoaderType loaderType) {
  switch (loaderType) {
    case LoaderType::Resource:
      return std::make_shared<ResLoader>();
    case LoaderType::Asset:
      return std::make_shared<AssetLoader>();
    case LoaderType::AB:
      // The page manager is a scene component that lives for the run; the handle does not own it.
      return std::shared_ptr<IResLoader>(std::shared_ptr<void>(), classic::ABPageMgr::Instance());
  }
  return nullptr;
}

MAW_COMPONENT_NAMED(ABLoader, "City.ABLoader") {
  c.Field("abPageName", &ABLoader::abPageName)
      .Field("abResName", &ABLoader::abResName)
      .Field("assetPath", &ABLoader::assetPath)
      .Field("assetResName", &ABLoader::assetResName);
}

}  // namespace City
