#include "classic_ui/RewardVideo.h"

namespace classic {

namespace {
RewardVideo::Show& Hook() {
  static RewardVideo::Show hook;
  return hook;
}
}  // namespace

void RewardVideo::SetShowHook(Show show) { Hook() = std::move(show); }
bool RewardVideo::HasShowHook() { return static_cast<bool>(Hook()); }

void RewardVideo::Request(OnSuccess onSuccess, OnFail onFail) {
  if (Hook()) {
    Hook()(std::move(onSuccess), std::move(onFail));
    return;
  }
  if (onFail) onFail(kNotReadyMessage);
}

}  // namespace classic
