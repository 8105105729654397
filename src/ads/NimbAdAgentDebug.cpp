/*
 * Stands in for real ads by creating and destroying views through the NimbUtils instance, and
 * skips that work while there is none. Rewarded videos need no view.
 */
#include "ads/NimbAdAgentDebug.h"

#include "ads/NimbUtils.h"

namespace nimb {

void NimbAdAgentDebug::showBannerTimerTask(int, bool) {
  if (NimbUtils* u = NimbUtils::instance.get()) u->createNativeBanner();
}

void NimbAdAgentDebug::hideBannerAd() {
  // A refresh timer left running could create the banner again after it was hidden.
  ClearTimer(refreshBannerTimer);
  if (NimbUtils* u = NimbUtils::instance.get()) u->destroyBanner();
}

void NimbAdAgentDebug::showIntersititialAd(const NimbAdParame& adParame) {
  if (!interstitialAllowed(adParame)) return;
  if (NimbUtils* u = NimbUtils::instance.get()) u->createNativeIntersitial();
}

void NimbAdAgentDebug::showReardVideo(std::shared_ptr<RewardVideoCallBack> callback) {
  // onSuccess runs before this call returns, so the caller's state must be ready beforehand.
  if (callback && callback->onSuccess) callback->onSuccess();
}

engine::GameObject* NimbAdAgentDebug::showNativeIcon(NimbAdParame adParame) {
  // The caller gets null: no view is handed back.
  runNativeIcon(std::move(adParame), false);
  return nullptr;
}

void NimbAdAgentDebug::showIconTask(const NimbAdParame& adParame) {
  if (NimbUtils* u = NimbUtils::instance.get()) u->createNativeIcon(adParame);
}

void NimbAdAgentDebug::hideNativeIcon() {
  ClearTimer(refreshIconTimer);
  if (NimbUtils* u = NimbUtils::instance.get()) u->destroyNativeIcon();
}

}  // namespace nimb
