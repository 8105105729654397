/*
 * Passes the screens' ad requests on to the ads port and ties the answers of a rewarded video to
 * the life of the screen that asked.
 */
#include "city_ui/CityAds.h"

#include "ads/AdsPort.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace City::CityAds {

void ShowScreenAds(int placement, const char* interstitialKey) {
  nimb::Ads::showBannerAd(placement);
  // The default of false means that a key absent from the configuration shows no interstitial.
  if (interstitialKey && nimb::Ads::getConfigBooleanValue(interstitialKey, false))
    nimb::Ads::showIntersititialAd(placement);
}

void ShowTemplateAds(std::initializer_list<int> locations) {
  for (int l : locations) nimb::Ads::showCustomAd(nimb::NimbAdParame(l, false));
}

void HideTemplateAds(std::initializer_list<int> locations) {
  for (int l : locations) nimb::Ads::hideCustomAd(l);
}

void RequestVideo(const engine::Ref<engine::Component>& owner, std::function<void()> onSuccess,
                  std::function<void(const std::string&)> onFail) {
  nimb::Ads::showReardVideoAd(nimb::RewardVideoCallBack(
      [owner, onSuccess = std::move(onSuccess)] {
        // Tested when the answer arrives, not when the video is requested, since the screen may
        // close in between. A late failure is dropped without a log line.
        if (!owner) {
          engine::Debug::Log("A rewarded video was granted after its screen closed; nothing is given");
          return;
        }
        if (onSuccess) onSuccess();
      },
      [owner, onFail = std::move(onFail)](const std::string& message) {
        if (owner && onFail) onFail(message);
      }));
}

}  // namespace City::CityAds
