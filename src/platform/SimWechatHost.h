#pragma once
#include <memory>

#include "platform/HostScript.h"
#include "platform/WechatHost.h"

namespace platform {

// The mini-game host on this machine, answering as its script says and recording every call ("wechat").
class SimWechatHost final : public WechatHost {
 public:
  explicit SimWechatHost(WechatScript script = {});

  void StartSdk(std::function<void()> done) override;
  nlohmann::json GetSystemInfoSync() override;
  void Login(std::function<void(const std::string& code)> success,
             std::function<void(const std::string& error)> failure) override;
  void VibrateShort() override;
  void VibrateLong() override;
  std::shared_ptr<WechatRewardedVideoAd> CreateRewardedVideoAd(const std::string& adUnitId) override;

  // The outcome of the next show (the last scripted one repeats).
  WechatScript::Video NextVideo();

 private:
  WechatScript script_;
  size_t shows_ = 0;
};

}  // namespace platform
