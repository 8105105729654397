/*
 * Reports level starts and results to the active tool and sends custom events to the Android
 * bridge class. A win or a failure is logged, reported and then handed to showGameOverAd, which
 * picks one ad from the configuration. The bridge handle and cur_level are static, so they last
 * until Reset.
 */
#include "ads/NimbGameAnalytics.h"

#include <memory>

#include "ads/NimbAdManager.h"
#include "ads/NimbConstant.h"
#include "ads/NimbTool.h"
#include "ads/NimbUtils.h"
#include "ads/PlatUtils.h"
#include "ads/TextForm.h"
#include "platform/AndroidBridge.h"

namespace nimb {

// Written by GameStart and Reset only; a win or a failure works with its own level argument.
int NimbGameAnalytics::cur_level = 0;

namespace {
// tried tells "not looked up yet" from "looked up and not found", so a failed lookup isn't
// repeated on every event.
struct BridgeHandle {
  bool tried = false;
  std::shared_ptr<platform::AndroidJavaClass> handle;
};
BridgeHandle& Handle() {
  static BridgeHandle h;
  return h;
}

// On Android: a static method of the bridge class (found on first use); elsewhere nothing.
void CallAndroid(const char* method, nlohmann::json args) {
  if (!PlatUtils::isAndroid()) return;
  BridgeHandle& h = Handle();
  if (!h.tried) {
    h.tried = true;
    h.handle = NimbUtils::FindBridgeClass();
  }
  if (h.handle) h.handle->CallStatic(method, args);
}

// Without a tool the report is dropped, but the caller's log line has already been written.
void Report(const char* status, int level) {
  if (NimbUtils::nimbTool) NimbUtils::nimbTool->ReportLevel(status, level);
}
}  // namespace

void NimbGameAnalytics::Reset() {
  // Clears both the handle and tried, so the next event looks the class up again.
  Handle() = {};
  cur_level = 0;
}

void NimbGameAnalytics::GameStart(int level) {
  cur_level = level;
  NimbUtils::showLog("GameStart #level=" + Num(level));
  Report(LevelStatus::GameStart, level);
}

void NimbGameAnalytics::GameWin(int level) {
  NimbUtils::showLog("GameWin #level=" + Num(level));
  Report(LevelStatus::GameWin, level);
  showGameOverAd(LevelStatus::GameWin, level);
}

void NimbGameAnalytics::GameFail(int level) {
  NimbUtils::showLog("GameFail #level=" + Num(level));
  Report(LevelStatus::GameFail, level);
  showGameOverAd(LevelStatus::GameFail, level);
}

// With interval 3 and show type "success", a win at level 6 gives a video (6 % 3 is 0), while a
// failure at level 6 or a win at level 7 falls through to the plain interstitial.
void NimbGameAnalytics::showGameOverAd(const std::string& levelStatus, int level) {
  int interval = NimbUtils::getConfigIntValue("auto_video_interval", -1);
  std::string showType = NimbUtils::getConfigStrValue("auto_video_show_type", "all");
  std::string videoType = NimbUtils::getConfigStrValue("auto_video_type", "full_video");
  NimbAdManager* ads = NimbUtils::adManager.get();
  // The first test also guards the division: an interval of 0 or the default -1 never reaches the
  // modulo and means no automatic video.
  if (interval >= 1 && level % interval == 0) {
    bool qualifies = showType == "all" || (showType == "success" && levelStatus == LevelStatus::GameWin) ||
                     (showType == "fail" && levelStatus == LevelStatus::GameFail);
    if (qualifies) {
      if (videoType == "reward_video") {
        NimbUtils::showLog("结算显示激励视频广告！");
        // An empty pointer is passed because nobody waits for the result of an automatic video.
        if (ads) ads->showReardVideoAd(std::shared_ptr<RewardVideoCallBack>());
      } else {
        NimbUtils::showLog("结算显示插屏视频广告！");
        if (ads) ads->showIntersitialVideoAd();
      }
      // Leaves even when there is no manager, so a due video is never followed by the interstitial
      // as well.
      return;
    }
  }
  NimbUtils::showLog("结算显示插屏广告！");
  if (ads) ads->showIntersititialAd(6);
}

void NimbGameAnalytics::EventWithName(const std::string& name) {
  NimbUtils::showLog("上报自定义事件:" + name);
  CallAndroid("eventWithName", nlohmann::json::array({name}));
}

void NimbGameAnalytics::EventWithNameAndStringValue(const std::string& name, const std::string& value) {
  NimbUtils::showLog("上报带字符串参数自定义事件:#name=" + name + " #value=" + value);
  CallAndroid("eventWithNameAndStringValue", nlohmann::json::array({name, value}));
}

void NimbGameAnalytics::EventWithNameAndIntValue(const std::string& name, float value) {
  NimbUtils::showLog("上报带数字参数自定义事件:#name=" + name + " #value=" + Num(value));
  // The value goes into the array as a float, so 2.5 is not cut to 2.
  CallAndroid("eventWithNameAndIntValue", nlohmann::json::array({name, value}));
}

void NimbGameAnalytics::EventWithNameAndJsonValue(const std::string& name, const nlohmann::json& value) {
  NimbUtils::showLog("上报带JSON对象参数自定义事件:#name=" + name + " #value=" + value.dump());
  // The object is sent as its text, so the bridge gets two strings and not a nested object.
  CallAndroid("eventWithNameAndJsonValue", nlohmann::json::array({name, value.dump()}));
}

}  // namespace nimb
