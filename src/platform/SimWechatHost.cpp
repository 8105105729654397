/*
 * Plays the mini-game host from a script: calls are recorded through HostCalls, and their outcomes
 * are queued on HostScheduler rather than reported from inside the call. Ads made here hold a
 * reference to the host and ask it for the next scripted video at each show, so all ads of one
 * host draw from the same sequence. Event handlers are looked up when an event falls due, while
 * the callbacks given to a call travel with its task.
 */
#include "platform/SimWechatHost.h"

#include <stdexcept>

#include "engine/core/Application.h"
#include "platform/HostCalls.h"
#include "platform/HostScheduler.h"

namespace platform {

namespace {
const char* kHost = "wechat";

class SimVideoAd final : public WechatRewardedVideoAd, public std::enable_shared_from_this<SimVideoAd> {
 public:
  SimVideoAd(SimWechatHost& host, std::string unitId) : host_(host), unitId_(std::move(unitId)) {}

  void OnError(std::function<void(const std::string&)> h) override { onError_ = std::move(h); }
  void OnClose(std::function<void(bool)> h) override { onClose_ = std::move(h); }
  void OnLoad(std::function<void()> h) override { onLoad_ = std::move(h); }

  // Takes one scripted video and turns it into one of three courses: showFail calls only failed,
  // error calls only the error handler, and anything else calls shown and later the close handler.
  void Show(std::function<void()> shown, std::function<void()> failed) override {
    WechatScript::Video v = host_.NextVideo();
    HostCalls::Record(kHost, "videoAd.show", {{"adUnitId", unitId_}});
    // Weak, so that a queued event does not keep an ad alive after the game has dropped it.
    std::weak_ptr<SimVideoAd> self = weak_from_this();
    if (v.result == "showFail") {
      HostScheduler::After(v.after, [failed] {
        if (failed) failed();
      });
      return;
    }
    if (v.result == "error") {
      HostScheduler::After(v.after, [self] {
        if (auto ad = self.lock(); ad && ad->onError_) ad->onError_("simulated video error");
      });
      return;
    }
    HostScheduler::After(0, [shown] {
      if (shown) shown();
    });
    // Any result other than "ended" that gets this far closes the video as not watched to the end.
    bool ended = v.result == "ended";
    HostScheduler::After(v.after, [self, ended] {
      if (auto ad = self.lock(); ad && ad->onClose_) ad->onClose_(ended);
    });
  }

  void Load() override {
    HostCalls::Record(kHost, "videoAd.load", {{"adUnitId", unitId_}});
    ScheduleLoaded();
  }

  // Kept out of the constructor because weak_from_this yields an empty handle until a shared_ptr
  // owns the object.
  void ScheduleLoaded() {
    std::weak_ptr<SimVideoAd> self = weak_from_this();
    HostScheduler::After(0, [self] {
      if (auto ad = self.lock(); ad && ad->onLoad_) ad->onLoad_();
    });
  }

 private:
  // Not owned: the host must outlive every Show call on the ad.
  SimWechatHost& host_;
  std::string unitId_;
  std::function<void(const std::string&)> onError_;
  std::function<void(bool)> onClose_;
  std::function<void()> onLoad_;
};
}  // namespace

SimWechatHost::SimWechatHost(WechatScript script) : script_(std::move(script)) {}

void SimWechatHost::StartSdk(std::function<void()> done) {
  HostCalls::Record(kHost, "startSdk");
  // Thrown after the call is recorded and before anything is queued, so done never runs on a
  // failed start.
  if (!script_.sdkOk) throw std::runtime_error("the mini-game SDK did not start (scripted failure)");
  HostScheduler::After(1.0, std::move(done));
}

nlohmann::json SimWechatHost::GetSystemInfoSync() {
  HostCalls::Record(kHost, "getSystemInfoSync");
  return {{"brand", "maw"},
          {"model", "simulator"},
          {"platform", "simulator"},
          {"system", "Linux"},
          {"language", "zh_CN"},
          {"pixelRatio", 1},
          {"screenWidth", engine::Screen::width()},
          {"screenHeight", engine::Screen::height()}};
}

void SimWechatHost::Login(std::function<void(const std::string&)> success,
                          std::function<void(const std::string&)> failure) {
  HostCalls::Record(kHost, "login");
  if (script_.loginOk) {
    // Copied into the task, which captures no pointer to the host and so can run after the host is
    // gone.
    std::string code = script_.loginCode;
    HostScheduler::After(script_.loginAfter, [success, code] {
      if (success) success(code);
    });
  } else {
    std::string error = script_.loginError;
    HostScheduler::After(script_.loginAfter, [failure, error] {
      if (failure) failure(error);
    });
  }
}

void SimWechatHost::VibrateShort() { HostCalls::Record(kHost, "vibrateShort"); }
void SimWechatHost::VibrateLong() { HostCalls::Record(kHost, "vibrateLong"); }

std::shared_ptr<WechatRewardedVideoAd> SimWechatHost::CreateRewardedVideoAd(const std::string& adUnitId) {
  HostCalls::Record(kHost, "createRewardedVideoAd", {{"adUnitId", adUnitId}});
  if (!script_.videoAd) return nullptr;
  auto ad = std::make_shared<SimVideoAd>(*this, adUnitId);
  // The caller can still set OnLoad on the returned ad, since the handler is read only when the
  // queued event runs.
  ad->ScheduleLoaded();
  return ad;
}

WechatScript::Video SimWechatHost::NextVideo() { return NextScripted(script_.videos, shows_); }

}  // namespace platform
