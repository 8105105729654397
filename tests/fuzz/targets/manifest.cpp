// The pages manifest from any text: pages and their dependencies (cycles included), or std::runtime_error.
#include <stdexcept>

#include "FuzzTarget.h"
#include "engine/resources/AssetBundleManifest.h"

MAW_FUZZ_TARGET(manifest) {
  std::shared_ptr<engine::AssetBundleManifest> manifest;
  try {
    manifest = engine::AssetBundleManifest::Parse(maw::fuzz::Text(data, size));
  } catch (const std::runtime_error&) {
    return;
  }
  for (const std::string& page : manifest->GetAllAssetBundles()) {
    manifest->GetDirectDependencies(page);
    try {
      manifest->GetAllDependencies(page);
    } catch (const std::runtime_error&) {
    }
  }
}
