/*
 * Picks the platform's agent once and gates the show and hide requests before they reach it. They
 * need the layer initialised; apart from rewarded videos, showing also waits out the start delay,
 * and showIntersititialAd keeps a minimum gap as well. Timestamps are in milliseconds but are
 * compared in whole seconds. A video's callback is stored in rewardVideoCallBackObj, from which
 * rewardVideoAdCallBack takes it when a JSON result arrives.
 */
#include "ads/NimbAdManager.h"

#include "ads/ConfigValue.h"
#include "ads/NimbAdAgentDebug.h"
#include "ads/NimbAdAgentNativeAndroid.h"
#include "ads/NimbAdAgentWechat.h"
#include "ads/NimbTimer.h"
#include "ads/NimbUtils.h"
#include "ads/PlatUtils.h"
#include "ads/TextForm.h"

namespace nimb {

namespace {
// The division drops the fraction: 1999 ms count as 1 second.
int64_t WholeSecondsSince(int64_t millis) { return (NimbUtils::ConvertDateTimeToLong() - millis) / 1000; }
}  // namespace

NimbAdManager::NimbAdManager() {
  NimbUtils::showLog("NimbAdManager init!");
  if (PlatUtils::isAndroid()) {
    adAgent = std::make_unique<NimbAdAgentNativeAndroid>();
  } else if (PlatUtils::isWechat) {
    adAgent = std::make_unique<NimbAdAgentWechat>();
  } else {
    // The debug agent is the fallback for every platform that is neither Android nor WeChat.
    adAgent = std::make_unique<NimbAdAgentDebug>();
  }
  adAgent->init();
}

void NimbAdManager::initAdConfig() { adAgent->initAdConfig(); }

bool NimbAdManager::checkShowAdTime() {
  if (!NimbUtils::checkCommonIsInit()) return false;
  float first = NimbUtils::getConfigFloatValue("first_show_ad_time", 0);
  float showAdTime = first > 0 ? first : 0;
  int64_t elapsed = WholeSecondsSince(NimbUtils::luanch_time);
  NimbUtils::showLog("验证当前广告显示时间：#showAdTime=" + Num(showAdTime) + " #interval=" + Num(static_cast<long long>(elapsed)));
  // With a delay of 10, 9999 ms after launch count as 9 and are refused; 10000 ms pass.
  return showAdTime <= static_cast<float>(elapsed);
}

// More than a check: passing it stamps the time and starts the next gap, so call it once per
// interstitial.
bool NimbAdManager::checkInsertAdTime() {
  if (!NimbUtils::checkCommonIsInit()) return false;
  float configured = NimbUtils::getConfigFloatValue("interstitial_show_interval_time", 0);
  // A gap that is unset, zero or negative becomes -1, which no elapsed time of 0 or more falls
  // short of. With 30, 29 seconds are refused and 30 pass.
  float gap = configured > 0 ? configured : -1;
  int64_t elapsed = WholeSecondsSince(_insertLastShowTime);
  NimbUtils::showLog("验证当前插屏广告显示时间：#showAdTime=" + Num(gap) + " #interval=" + Num(static_cast<long long>(elapsed)));
  if (gap > static_cast<float>(elapsed)) return false;
  _insertLastShowTime = NimbUtils::ConvertDateTimeToLong();
  return true;
}

void NimbAdManager::showBannerAd(int location) {
  NimbUtils::showLog("展示Banner广告 #location=" + Num(location));
  if (!NimbUtils::checkCommonIsInit() || !checkShowAdTime()) return;
  adAgent->showBannerAd(NimbAdParame(location, false));
}

void NimbAdManager::showIntersititialAd(int location) {
  NimbUtils::showLog("展示插屏广告 #location=" + Num(location));
  // checkInsertAdTime comes last so that a request refused by the start delay does not use up the
  // gap. The gap counts from here, even when the ad is delayed below.
  if (!NimbUtils::checkCommonIsInit() || !checkShowAdTime() || !checkInsertAdTime()) return;
  NimbAdParame parameter(location, false);
  float delay = NimbUtils::getConfigFloatValue("interstitial_delay_show_time", 0);
  if (delay > 0) {
    NimbUtils::showLog("延迟：" + Num(delay) + "秒，展示插屏广告 #location=" + Num(location));
    // The timer holds a raw this, so the manager must still exist when it fires. The gates are not
    // checked again then.
    NimbTimer::SetTimeout(delay, [this, parameter] { adAgent->showIntersititialAd(parameter); });
    return;
  }
  adAgent->showIntersititialAd(parameter);
}

void NimbAdManager::showReardVideoAd(std::shared_ptr<RewardVideoCallBack> callback) {
  NimbUtils::showLog("展示激励视频广告");
  if (!NimbUtils::checkCommonIsInit()) {
    // Answered at once, so the caller is not left waiting for a video that was never requested.
    if (callback && callback->onFail) callback->onFail(kRewardVideoFailed);
    return;
  }
  // Stored before the agent is asked, since an answer may arrive during that call. A null callback
  // leaves the stored one in place.
  if (callback) rewardVideoCallBackObj = callback;
  adAgent->showReardVideo(std::move(callback));
}

void NimbAdManager::showNativeIconAd(const NimbAdParame& adParame) {
  NimbUtils::showLog("展示原生悬浮ICON广告");
  if (!NimbUtils::checkCommonIsInit() || !checkShowAdTime()) return;
  // The refresh time doubles as the icon's switch: missing, zero or negative means off.
  if (NimbUtils::getConfigIntValue("native_icon_refresh_time", -1) <= 0) {
    NimbUtils::showLog("服务器未开启原生悬浮ICON");
    return;
  }
  adAgent->showNativeIcon(adParame);
}

void NimbAdManager::showIntersitialVideoAd() {
  NimbUtils::showLog("展示插屏视频广告");
  // Unlike showIntersititialAd, this neither checks nor restarts the interstitial gap.
  if (!NimbUtils::checkCommonIsInit() || !checkShowAdTime()) return;
  adAgent->showIntersititialVideoAd();
}

void NimbAdManager::showCustomAd(const NimbAdParame& adParame) {
  if (!NimbUtils::checkCommonIsInit() || !checkShowAdTime()) return;
  NimbUtils::showLog("显示原生模版广告");
  adAgent->showCustomAd(adParame);
}

void NimbAdManager::hideBannerAd() {
  // Hiding skips the start delay check, so it also works before ads may be shown.
  if (!NimbUtils::checkCommonIsInit()) return;
  NimbUtils::showLog("隐藏Banner广告");
  adAgent->hideBannerAd();
}

void NimbAdManager::hideNativeIcon() {
  if (!NimbUtils::checkCommonIsInit()) return;
  NimbUtils::showLog("隐藏原生悬浮ICON广告");
  adAgent->hideNativeIcon();
}

void NimbAdManager::hideCustomAd(int location) {
  if (!NimbUtils::checkCommonIsInit()) return;
  NimbUtils::showLog("隐藏原生模版广告");
  adAgent->hideCustomAd(location);
}

void NimbAdManager::rewardVideoAdCallBack(const std::string& result) {
  // The last argument turns exceptions off: broken JSON gives a value that is not an object, which
  // leaves code empty and ends as a failure.
  nlohmann::json j = nlohmann::json::parse(result, nullptr, false);
  std::optional<int> code;
  // The code may be an integer or a string; a fraction such as 1.5 is not accepted.
  if (j.is_object() && j.contains("code") && (j["code"].is_number_integer() || j["code"].is_string()))
    code = ParseConfigInt(ValueText(j["code"]));
  // Out of the slot before answering: the answer may ask for the next video.
  std::shared_ptr<RewardVideoCallBack> callback = std::exchange(rewardVideoCallBackObj, nullptr);
  if (!code) {
    NimbUtils::showLog("rewardVideoAdCallBack 结果无法解析：" + result);
    if (callback && callback->onFail) callback->onFail(kRewardVideoFailed);
    return;
  }
  std::string msg = j.contains("msg") ? ValueText(j["msg"]) : "";
  NimbUtils::showLog("rewardVideoAdCallBack #code=" + Num(*code) + " #msg=" + msg);
  if (!callback) return;
  // 1 is the only success code; any other passes msg to onFail, empty if the result had none.
  if (*code == 1) {
    if (callback->onSuccess) callback->onSuccess();
  } else if (callback->onFail) {
    callback->onFail(msg);
  }
}

}  // namespace nimb
