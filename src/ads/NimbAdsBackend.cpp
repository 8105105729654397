/*
 * Forwards each port call to the part of the layer that carries it out and keeps no state of its
 * own. Ad requests go through Manager(), which yields null until an ad manager exists, so they are
 * dropped rather than queued. Widgets, configuration and messages go straight to NimbUtils, and
 * level events to NimbGameAnalytics.
 */
#include "ads/NimbAdsBackend.h"

#include "ads/NimbAdManager.h"
#include "ads/NimbGameAnalytics.h"
#include "ads/NimbUtils.h"
#include "ads/PlatUtils.h"

namespace nimb {

namespace {
// The manager, or null after the layer's not-initialised line.
NimbAdManager* Manager() {
  // Called for its log line only; the pointer is then read and returned, null or not.
  if (!NimbUtils::adManager) NimbUtils::checkCommonIsInit();
  return NimbUtils::adManager.get();
}
}  // namespace

void NimbAdsBackend::showBannerAd(int location) {
  if (auto* m = Manager()) m->showBannerAd(location);
}
void NimbAdsBackend::hideBannerAd() {
  if (auto* m = Manager()) m->hideBannerAd();
}
void NimbAdsBackend::showIntersititialAd(int location) {
  if (auto* m = Manager()) m->showIntersititialAd(location);
}
// Without a manager the caller still gets an outcome: onFail runs at once, inside this call. The
// callback is moved from only in the manager branch, so it is still intact when the other branch
// uses it.
void NimbAdsBackend::showReardVideoAd(RewardVideoCallBack callback) {
  if (auto* m = Manager()) {
    m->showReardVideoAd(std::move(callback));
  } else if (callback.onFail) {
    callback.onFail(kRewardVideoFailed);
  }
}
void NimbAdsBackend::showNativeIconAd(const NimbAdParame& param) {
  if (auto* m = Manager()) m->showNativeIconAd(param);
}
void NimbAdsBackend::hideNativeIconAd() {
  if (auto* m = Manager()) m->hideNativeIcon();
}
void NimbAdsBackend::showCustomAd(const NimbAdParame& param) {
  if (auto* m = Manager()) m->showCustomAd(param);
}
void NimbAdsBackend::hideCustomAd(int location) {
  if (auto* m = Manager()) m->hideCustomAd(location);
}
// The widget calls receive the address of the caller's record, which is sure to live only for the
// length of this call.
void NimbAdsBackend::showMoreGamesWidget(const NimbAdParame& param) { NimbUtils::showMoreGamesWidget(&param); }
void NimbAdsBackend::hideMoreGamesWidget() { NimbUtils::hideMoreGamesWidget(); }
void NimbAdsBackend::showPrivacyWidget(const NimbAdParame& param) { NimbUtils::showPrivacyWidget(&param); }
void NimbAdsBackend::hidePrivacyWidget() { NimbUtils::hidePrivacyWidget(); }
bool NimbAdsBackend::getConfigBooleanValue(const std::string& key, bool defaultValue) {
  return NimbUtils::getConfigBooleanValue(key, defaultValue);
}
void NimbAdsBackend::showMsg(const std::string& text) { NimbUtils::showMsg(text); }
bool NimbAdsBackend::isAndroid() { return PlatUtils::isAndroid(); }
void NimbAdsBackend::GameStart(int level) { NimbGameAnalytics::GameStart(level); }
void NimbAdsBackend::GameWin(int level) { NimbGameAnalytics::GameWin(level); }
void NimbAdsBackend::GameFail(int level) { NimbGameAnalytics::GameFail(level); }

}  // namespace nimb
