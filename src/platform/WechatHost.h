#pragma once
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

// A rewarded-video ad object of the mini-game host. Events arrive on the main thread on later frames.
class WechatRewardedVideoAd {
 public:
  virtual ~WechatRewardedVideoAd() = default;
  virtual void OnError(std::function<void(const std::string& message)> handler) = 0;
  // ended: the video was watched to its end.
  virtual void OnClose(std::function<void(bool ended)> handler) = 0;
  virtual void OnLoad(std::function<void()> handler) = 0;
  virtual void Show(std::function<void()> shown, std::function<void()> failed) = 0;
  virtual void Load() = 0;
};

// The mini-game host: SDK start, system information, login, vibration and rewarded-video ads.
class WechatHost {
 public:
  virtual ~WechatHost() = default;
  // Throws std::runtime_error when the SDK cannot start; else `done` runs on a later frame.
  virtual void StartSdk(std::function<void()> done) = 0;
  virtual nlohmann::json GetSystemInfoSync() = 0;
  virtual void Login(std::function<void(const std::string& code)> success,
                     std::function<void(const std::string& error)> failure) = 0;
  virtual void VibrateShort() = 0;
  virtual void VibrateLong() = 0;
  // Null when the host has no rewarded-video ads.
  virtual std::shared_ptr<WechatRewardedVideoAd> CreateRewardedVideoAd(const std::string& adUnitId) = 0;
};

}  // namespace platform
