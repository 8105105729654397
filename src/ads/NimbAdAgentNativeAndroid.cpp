/*
 * Forwards ad requests to the Android host as static method calls, with ad parameters serialised
 * to JSON text. init stores the bridge class in a handle shared by the process, and without a
 * handle Call drops the request silently. Hiding a banner or icon also clears its refresh timer.
 */
#include "ads/NimbAdAgentNativeAndroid.h"

#include "ads/NimbUtils.h"
#include "platform/AndroidBridge.h"

namespace nimb {

namespace {
// One handle for every Android agent of the process.
std::shared_ptr<platform::AndroidJavaClass>& Bridge() {
  static std::shared_ptr<platform::AndroidJavaClass> handle;
  return handle;
}
}  // namespace

void NimbAdAgentNativeAndroid::init() { Bridge() = NimbUtils::FindBridgeClass(); }

void NimbAdAgentNativeAndroid::Call(const char* method, nlohmann::json args) {
  if (Bridge()) Bridge()->CallStatic(method, args);
}

void NimbAdAgentNativeAndroid::initAdConfig() { loadAdConfigs(); }

void NimbAdAgentNativeAndroid::showBannerTimerTask(int location, bool isTimerRefresh) {
  // The outer array is the argument list; its single entry is the parameter's JSON as a string.
  Call("showBanner", nlohmann::json::array({NimbAdParame(location, isTimerRefresh).ToJson().dump()}));
}

void NimbAdAgentNativeAndroid::hideBannerAd() {
  ClearTimer(refreshBannerTimer);
  Call("hideBanner", nlohmann::json::array({""}));
}

void NimbAdAgentNativeAndroid::showIntersititialAd(const NimbAdParame& adParame) {
  if (interstitialAllowed(adParame)) Call("showInterstitial");
}

// The callback is not kept here: NimbAdManager holds it and answers it in rewardVideoAdCallBack.
void NimbAdAgentNativeAndroid::showReardVideo(std::shared_ptr<RewardVideoCallBack>) { Call("showVideo"); }

engine::GameObject* NimbAdAgentNativeAndroid::showNativeIcon(NimbAdParame adParame) {
  runNativeIcon(std::move(adParame), true);
  return nullptr;
}

void NimbAdAgentNativeAndroid::showIconTask(const NimbAdParame& adParame) {
  Call("showNativeIcon", nlohmann::json::array({adParame.ToJson().dump()}));
}

void NimbAdAgentNativeAndroid::hideNativeIcon() {
  ClearTimer(refreshIconTimer);
  Call("hideNativeIcon");
}

void NimbAdAgentNativeAndroid::showIntersititialVideoAd() { Call("showFullScreenVideo"); }

// After this, requests are dropped until init runs again.
void ResetAndroidAgentBridge() { Bridge().reset(); }

}  // namespace nimb
