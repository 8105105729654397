/*
 * Holds the steps the ad agents share, driven by server settings. loadAdConfigs fills a table of
 * switches by location, which banner and interstitial requests consult before anything is shown.
 * Showing itself is left to the variant's virtual steps, called once at once and then again from a
 * refresh timer. Each refresh timer has one stored tag, cleared before a new timer starts, so a
 * repeated request replaces the old refresh instead of adding a second.
 */
#include "ads/AdAgent.h"

#include "ads/ConfigValue.h"
#include "ads/NimbAdManager.h"
#include "ads/NimbTimer.h"
#include "ads/NimbUtils.h"
#include "ads/TextForm.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace nimb {

namespace {
using nlohmann::json;

// One table element, or none (logged) when a member is missing or does not convert.
std::optional<NimbAdConfig> ReadEntry(const json& e) {
  // The members are checked first because reading a missing key from a const json object is
  // undefined behaviour.
  if (!e.is_object() || !e.contains("location") || !e.contains("show_banner_ad") || !e.contains("show_intersitial_ad"))
    return std::nullopt;
  auto location = ParseConfigInt(ValueText(e["location"]));
  auto banner = ParseConfigBool(ValueText(e["show_banner_ad"]));
  auto inter = ParseConfigBool(ValueText(e["show_intersitial_ad"]));
  if (!location || !banner || !inter) return std::nullopt;
  NimbAdConfig c;
  c.location = *location;
  c.show_banner_ad = *banner;
  c.show_intersitial_ad = *inter;
  return c;
}
}  // namespace

// Returns a copy, so changing the result does not alter the table. An unknown location gets a
// default-constructed entry, whose switches then decide the request.
NimbAdConfig AdAgentBase::configFor(int location) const {
  auto it = adConfigs.find(location);
  return it == adConfigs.end() ? NimbAdConfig{} : it->second;
}

void AdAgentBase::loadAdConfigs() {
  adConfigs.clear();
  json configs = NimbUtils::getConfigJsonArryValue("ad_location_configs");
  std::string line = "ad_location_configs:" + (configs.is_null() ? std::string("no value") : configs.dump());
  if (logsTableToEngine()) {
    engine::Debug::Log(line);
  } else {
    NimbUtils::showLog(line);
  }
  if (!configs.is_null()) {
    if (!configs.is_array()) NimbUtils::showLog("erro ad_location_configs 不是数组，已忽略！");
    // A value that is not an array is replaced by an empty one, so the loop does nothing. For two
    // entries with the same location, the first one wins and the second is only logged.
    for (const json& e : configs.is_array() ? configs : json::array()) {
      std::optional<NimbAdConfig> c = ReadEntry(e);
      if (!c) {
        NimbUtils::showLog("erro 广告位配置格式错误，已跳过：" + e.dump());
      } else if (adConfigs.count(c->location)) {
        NimbUtils::showLog("erro 广告位配置重复，已跳过：" + e.dump());
      } else {
        adConfigs[c->location] = *c;
      }
    }
  }
  // A missing setting reads as -1, which starts no timer.
  float period = intervalAsFloat() ? NimbUtils::getConfigFloatValue("interval_time_show_cp", -1)
                                   : static_cast<float>(NimbUtils::getConfigIntValue("interval_time_show_cp", -1));
  if (period > 0) {
    NimbTimer::SetInterval(
        period,
        [] {
          NimbUtils::showLog("定时调用插屏广告！");
          // Goes through the manager, looked up at each firing, so a manager that is not there is
          // simply passed over.
          if (NimbUtils::adManager) NimbUtils::adManager->showIntersititialAd(99999);
        },
        -1);
  }
}

// A tag of -1 means no timer. Resetting it through the reference makes a second call harmless.
void AdAgentBase::ClearTimer(int& tag) {
  if (tag == -1) return;
  NimbTimer::ClearTimer(tag);
  tag = -1;
}

void AdAgentBase::showBannerAd(const NimbAdParame& adParame) {
  NimbAdConfig entry = configFor(adParame.location);
  NimbUtils::showLog("当前位置服务器Banner的配置：" + entry.ToString());
  if (!entry.show_banner_ad) {
    NimbUtils::showLog("当前位置不显示Banner！");
    hideBannerAd();
    return;
  }
  const int location = adParame.location;
  // Shown at once with the refresh flag off; the timer below passes true.
  showBannerTimerTask(location, false);
  ClearTimer(refreshBannerTimer);
  int t = NimbUtils::getConfigIntValue("banner_refresh_time", -1);
  NimbUtils::showLog(std::string(debugSpellings() ? "服务器Banner 配置：#refreshBannerTime:"
                                                  : "服务器Banner 配置：#refreshBannerTime") + Num(t));
  // Zero or a negative period, including the missing setting's -1, leaves the banner without
  // refresh. With 30 it is shown again every 30 seconds.
  if (t > 0) {
    // The callback keeps a plain pointer to the agent, so the agent must outlive the timer or
    // clear it first.
    refreshBannerTimer = NimbTimer::SetInterval(
        static_cast<float>(t),
        [this, t, location] {
          NimbUtils::showLog("定时" + Num(t) + "秒刷新Banner！");
          showBannerTimerTask(location, true);
        },
        -1);
  }
}

bool AdAgentBase::interstitialAllowed(const NimbAdParame& adParame) const {
  NimbAdConfig entry = configFor(adParame.location);
  NimbUtils::showLog("当前位置服务器插屏的配置：" + entry.ToString());
  if (!entry.show_intersitial_ad) NimbUtils::showLog("当前位置不显示插屏！");
  return entry.show_intersitial_ad;
}

// The record is taken by value, so the host changes below do not reach the caller's copy. The
// timer captures the changed record, so later refreshes reuse the screen size measured here.
void AdAgentBase::runNativeIcon(NimbAdParame adParame, bool forHost) {
  if (forHost) {
    adParame.winSizeWidth = engine::Screen::width();
    adParame.winSizeHeight = engine::Screen::height();
    adParame.parent.reset();
  }
  showIconTask(adParame);
  ClearTimer(refreshIconTimer);
  int t = NimbUtils::getConfigIntValue("native_icon_refresh_time", 15);
  NimbUtils::showLog(std::string(debugSpellings() ? "服务器原生悬浮ICON 配置：#icon_jump_native="
                                                  : "服务器原生悬浮ICON 配置：#native_icon_refresh_time=") + Num(t));
  // Unlike the banner, the icon always gets a refresh timer: 3 or less becomes 15, while 4 is
  // kept.
  if (t <= 3) {
    NimbUtils::showLog("悬浮ICON必须大于3秒，当前默认为15秒刷新");
    t = 15;
  }
  refreshIconTimer = NimbTimer::SetInterval(
      static_cast<float>(t),
      [this, t, adParame] {
        NimbUtils::showLog("定时" + Num(t) + "秒刷新ICON！");
        showIconTask(adParame);
      },
      -1);
}

}  // namespace nimb
