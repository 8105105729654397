/*
 * Gives the asynchronous load call a one-frame coroutine on this component, while asset lookups go
 * through the header's template straight to the engine.
 */
#include "foundation/ResMgr.h"

#include "engine/coroutine/Coroutine.h"
#include "engine/scene/ComponentRegistry.h"

namespace classic {

namespace {
engine::Coroutine WaitOneFrame() { co_await engine::NextFrame(); }
}  // namespace

void ResMgr::LoadAssetBundleAsync(const std::string& /*assetbundleName*/, std::function<void()> /*end_func*/) {
  StartCoroutine(WaitOneFrame());
}

MAW_COMPONENT(ResMgr) {}

}  // namespace classic
