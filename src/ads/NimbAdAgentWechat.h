#pragma once
#include <nlohmann/json.hpp>

#include "ads/AdAgent.h"

namespace platform {
class WechatRewardedVideoAd;
}

namespace nimb {

// The mini-game agent: drives the host's rewarded-video ad; banners, interstitials and template ads go to the
// layer's host hooks, which do nothing.
class NimbAdAgentWechat final : public AdAgentBase {
 public:
  void init() override {}
  void hideBannerAd() override;
  void showIntersititialAd(const NimbAdParame& adParame) override;
  void showReardVideo(std::shared_ptr<RewardVideoCallBack> rewardVideoCallBack) override;
  engine::GameObject* showNativeIcon(NimbAdParame adParame) override;
  void hideNativeIcon() override;
  void showIntersititialVideoAd() override {}
  void initAdConfig() override;
  void showCustomAd(const NimbAdParame& adParame) override;
  void hideCustomAd(int location) override;

  std::shared_ptr<platform::WechatRewardedVideoAd> rewardedVideoAd;
  std::shared_ptr<RewardVideoCallBack> rewardVideoCallBack;  // the video now playing
  nlohmann::json sysInfo;

 protected:
  void showBannerTimerTask(int location, bool isTimerRefresh) override;
  void showIconTask(const NimbAdParame&) override {}

 private:
  void initRewardVideoAd();
  // Takes the pending callback out of its slot (a new request from inside the answer keeps its own).
  std::shared_ptr<RewardVideoCallBack> TakePending();
};

}  // namespace nimb
