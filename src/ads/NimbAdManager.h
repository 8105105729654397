#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "ads/AdAgent.h"

namespace nimb {

// The one object through which the game asks for ads: the platform's agent behind the layer-wide gates
// (initialised, start delay, interstitial gap and delay, icon switch), and the routing of video results.
class NimbAdManager {
 public:
  NimbAdManager();

  std::shared_ptr<RewardVideoCallBack> rewardVideoCallBackObj;
  std::unique_ptr<AdAgent> adAgent;
  int64_t _insertLastShowTime = 0;

  void initAdConfig();
  void showBannerAd(int location);
  void showIntersititialAd(int location);
  // Null: a video nobody is answered for.
  void showReardVideoAd(std::shared_ptr<RewardVideoCallBack> callback);
  void showReardVideoAd(RewardVideoCallBack callback) {
    showReardVideoAd(std::make_shared<RewardVideoCallBack>(std::move(callback)));
  }
  void showNativeIconAd(const NimbAdParame& adParame);
  void showIntersitialVideoAd();
  void showCustomAd(const NimbAdParame& adParame);
  void hideBannerAd();
  void hideNativeIcon();
  void hideCustomAd(int location);
  void rewardVideoAdCallBack(const std::string& result);
  bool checkShowAdTime();
  bool checkInsertAdTime();
};

}  // namespace nimb
