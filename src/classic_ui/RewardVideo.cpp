/*
 * Wraps the two callbacks for the ads layer, moving them instead of copying.
 */
#include "classic_ui/RewardVideo.h"

namespace classic {

void RewardVideo::Request(OnSuccess onSuccess, OnFail onFail) {
  nimb::Ads::showReardVideoAd(nimb::RewardVideoCallBack(std::move(onSuccess), std::move(onFail)));
}

}  // namespace classic
