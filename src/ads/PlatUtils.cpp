/*
 * Works out the platform variant afresh on each query: Android wins over isWechat, and debug is
 * what remains when neither holds.
 */
#include "ads/PlatUtils.h"

#include "engine/core/Application.h"

namespace nimb {

bool PlatUtils::isWechat = false;
std::string PlatUtils::native_channel;

bool PlatUtils::isAndroid() {
  return engine::Application::platform() == engine::RuntimePlatform::Android;
}
bool PlatUtils::isDebug() { return !isAndroid() && !isWechat; }
const char* PlatUtils::variantName() { return isAndroid() ? "android" : isWechat ? "wechat" : "debug"; }

}  // namespace nimb
