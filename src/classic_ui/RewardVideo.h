#pragma once
#include <functional>
#include <string>

#include "ads/AdsPort.h"

namespace classic {

// The classic screens reach the ads layer through its port (nimb::Ads: banners, interstitials, videos, native
// ads, widgets, config switches, level reports). This is the screens' shorthand for a rewarded video; until the
// layer is installed every video fails at once with the layer's not-ready message.
class RewardVideo {
 public:
  using OnSuccess = std::function<void()>;
  using OnFail = std::function<void(const std::string& message)>;

  static constexpr const char* kNotReadyMessage = nimb::DefaultAdsBackend::kVideoFailMessage;

  static void Request(OnSuccess onSuccess, OnFail onFail);
};

}  // namespace classic
