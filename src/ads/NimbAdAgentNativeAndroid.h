#pragma once
#include "ads/AdAgent.h"

namespace platform {
class AndroidJavaClass;
}

namespace nimb {

// Every request goes to a static method of the Android host's bridge class; videos are answered by the host
// through NimbUtils.rewardVideoAdCallBack.
class NimbAdAgentNativeAndroid final : public AdAgentBase {
 public:
  void init() override;
  void hideBannerAd() override;
  void showIntersititialAd(const NimbAdParame& adParame) override;
  void showReardVideo(std::shared_ptr<RewardVideoCallBack> rewardVideoCallBack) override;
  engine::GameObject* showNativeIcon(NimbAdParame adParame) override;
  void hideNativeIcon() override;
  void showIntersititialVideoAd() override;
  void initAdConfig() override;
  void showCustomAd(const NimbAdParame&) override {}
  void hideCustomAd(int) override {}

 protected:
  bool logsTableToEngine() const override { return true; }
  void showBannerTimerTask(int location, bool isTimerRefresh) override;
  void showIconTask(const NimbAdParame& adParame) override;

 private:
  // Skipped when the bridge class was not found.
  void Call(const char* method, nlohmann::json args = nlohmann::json::array());
};

// A new run finds the bridge class afresh.
void ResetAndroidAgentBridge();

}  // namespace nimb
