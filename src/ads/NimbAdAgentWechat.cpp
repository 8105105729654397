/*
 * Runs rewarded videos on one WeChat ad object and passes banner, interstitial and custom requests
 * to NimbUtils. initAdConfig creates that object and attaches its handlers; without it, each video
 * request fails at once. The slot rewardVideoCallBack is the shared state: a request fills it, and
 * the first of close, error or failed show empties it and answers.
 */
#include "ads/NimbAdAgentWechat.h"

#include "ads/NimbUtils.h"
#include "ads/TextForm.h"
#include "platform/Hosts.h"

namespace nimb {

void NimbAdAgentWechat::initAdConfig() {
  loadAdConfigs();
  sysInfo = platform::Hosts::wechat().GetSystemInfoSync();
  initRewardVideoAd();
}

void NimbAdAgentWechat::showBannerTimerTask(int location, bool isTimerRefresh) {
  NimbUtils::showLog("Wechat showBannerTimerTask id=" + NimbUtils::getConfigStrValue("banner_pos_id", ""));
  NimbUtils::showZozBannerAd(NimbAdParame(location, isTimerRefresh));
}

void NimbAdAgentWechat::hideBannerAd() {
  ClearTimer(refreshBannerTimer);
  NimbUtils::hideZozBannerAd();
}

void NimbAdAgentWechat::showIntersititialAd(const NimbAdParame& adParame) {
  if (interstitialAllowed(adParame)) NimbUtils::showZozIntersititialAd(adParame);
}

engine::GameObject* NimbAdAgentWechat::showNativeIcon(NimbAdParame adParame) {
  runNativeIcon(std::move(adParame), true);
  return nullptr;
}

// showIconTask draws nothing here, so the timer is all there is to stop.
void NimbAdAgentWechat::hideNativeIcon() { ClearTimer(refreshIconTimer); }

void NimbAdAgentWechat::showCustomAd(const NimbAdParame& adParame) { NimbUtils::showZozCustomAd(adParame.ToJson().dump()); }
void NimbAdAgentWechat::hideCustomAd(int location) { NimbUtils::hideZozCustomAd(location); }

// Empties the slot in the same step, so a second event for the same video finds nothing to answer.
std::shared_ptr<RewardVideoCallBack> NimbAdAgentWechat::TakePending() { return std::exchange(rewardVideoCallBack, nullptr); }

void NimbAdAgentWechat::initRewardVideoAd() {
  std::string unit = NimbUtils::getConfigStrValue("video_pos_id", "");
  NimbUtils::showLog("Wechat initRewardVideoAd id=" + unit);
  rewardedVideoAd = platform::Hosts::wechat().CreateRewardedVideoAd(unit);
  if (!rewardedVideoAd) return;
  // The handlers hold a raw this, so the agent must outlive any event the ad can still fire.
  rewardedVideoAd->OnError([this](const std::string& message) {
    NimbUtils::showLog("reward videoAd error:" + message);
    if (auto cb = TakePending(); cb && cb->onFail) cb->onFail("激励视频加载异常！");
  });
  rewardedVideoAd->OnClose([this](bool ended) {
    NimbUtils::showLog("reward videoAd close:" + Bool(ended));
    auto cb = TakePending();
    if (!cb) return;
    // Only a video watched to its end earns the reward; closing it early is answered as a failure.
    if (ended) {
      if (cb->onSuccess) cb->onSuccess();
    } else if (cb->onFail) {
      cb->onFail("播放完整激励视频才能获取到奖励！");
    }
  });
  rewardedVideoAd->OnLoad([] { NimbUtils::showLog("reward video OnLoad"); });
}

void NimbAdAgentWechat::showReardVideo(std::shared_ptr<RewardVideoCallBack> callback) {
  // A new request replaces the pending one, which then hears nothing.
  rewardVideoCallBack = std::move(callback);
  if (!rewardedVideoAd) {
    if (auto cb = TakePending(); cb && cb->onFail) cb->onFail(kRewardVideoFailed);
    return;
  }
  // The failure handler keeps its own reference, so the ad it reloads exists even if the member
  // has changed.
  auto ad = rewardedVideoAd;
  ad->Show([] { NimbUtils::showLog("激励视频展示成功！"); },
           [this, ad] {
             NimbUtils::showLog("激励视频展示失败！");
             // Loads for a later request; the current one is not retried but answered as failed.
             ad->Load();
             if (auto cb = TakePending(); cb && cb->onFail) cb->onFail(kRewardVideoFailed);
           });
}

}  // namespace nimb
