#pragma once
#include "ads/AdAgent.h"

namespace nimb {

// The development build's agent: banner, interstitial and floating icon are simulated on screen, and every
// rewarded video is granted at once.
class NimbAdAgentDebug final : public AdAgentBase {
 public:
  void init() override {}
  void hideBannerAd() override;
  void showIntersititialAd(const NimbAdParame& adParame) override;
  void showReardVideo(std::shared_ptr<RewardVideoCallBack> rewardVideoCallBack) override;
  engine::GameObject* showNativeIcon(NimbAdParame adParame) override;
  void hideNativeIcon() override;
  void showIntersititialVideoAd() override {}
  void initAdConfig() override { loadAdConfigs(); }
  void showCustomAd(const NimbAdParame&) override {}
  void hideCustomAd(int) override {}

 protected:
  bool intervalAsFloat() const override { return true; }
  bool debugSpellings() const override { return true; }
  void showBannerTimerTask(int location, bool isTimerRefresh) override;
  void showIconTask(const NimbAdParame& adParame) override;
};

}  // namespace nimb
