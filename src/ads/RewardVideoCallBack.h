#pragma once
#include <functional>
#include <string>

namespace nimb {

// The answer of a video that could not be shown (no layer, no ad, a failed show, an unreadable result).
inline constexpr const char* kRewardVideoFailed = "激励视频加载失败！";

// What a screen gives with a rewarded-video request: onSuccess when the reward is earned, onFail with the reason
// to show or log. Either may be empty.
struct RewardVideoCallBack {
  std::function<void()> onSuccess;
  std::function<void(const std::string& message)> onFail;

  RewardVideoCallBack() = default;
  RewardVideoCallBack(std::function<void()> success, std::function<void(const std::string&)> fail)
      : onSuccess(std::move(success)), onFail(std::move(fail)) {}
};

}  // namespace nimb
