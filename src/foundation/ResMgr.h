#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/resources/Resources.h"
#include "foundation/Singletons.h"

namespace classic {

// Built-in resources by path for the classic side. The engine shares loaded assets, so there is no cache here.
class ResMgr : public SingletonMono<ResMgr> {
 public:
  ResMgr() { DisableFrameHooks(); }

  // The resource of type T at path, or none.
  template <class T>
  std::shared_ptr<T> GetAssetCache(const std::string& path) {
    return engine::Resources::Load<T>(path);
  }

  // Kept for the page loads of older builds: waits one frame and ends, loading nothing and never calling
  // end_func.
  void LoadAssetBundleAsync(const std::string& assetbundleName, std::function<void()> end_func);
};

}  // namespace classic
