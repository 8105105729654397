#pragma once
#include <functional>
#include <string>

namespace classic {

// Where the classic screens ask for a rewarded video. The ads layer installs the real request (SetShowHook);
// until it does, every request fails at once with the layer's not-ready message, so screens behave as they do
// when no video can be shown.
class RewardVideo {
 public:
  using OnSuccess = std::function<void()>;
  using OnFail = std::function<void(const std::string& message)>;
  using Show = std::function<void(OnSuccess onSuccess, OnFail onFail)>;

  static constexpr const char* kNotReadyMessage = "激励视频加载失败！";

  // An empty hook restores the default.
  static void SetShowHook(Show show);
  static bool HasShowHook();
  static void Request(OnSuccess onSuccess, OnFail onFail);
};

}  // namespace classic
