#include "ads/NimbToolWechat.h"

#include <limits>

#include "ads/NimbLocalStorage.h"
#include "ads/NimbToolDebug.h"
#include "ads/NimbUtils.h"
#include "ads/TextForm.h"
#include "platform/Hosts.h"

#ifndef MAW_GSS_URL
#error "MAW_GSS_URL (the server's base URL) must come from the build"
#endif

namespace nimb {

namespace {
using nlohmann::json;

// The local section's app_id and version; a missing one is logged and sent as "".
std::string Required(const json& config, const char* key) {
  if (config.is_object() && config.contains(key)) return ValueText(config[key]);
  NimbUtils::showLog(std::string("erro 本地配置缺少") + key + "参数！");
  return "";
}

}  // namespace

std::string NimbToolWechat::serverBase = MAW_GSS_URL;

std::optional<int> NimbToolWechat::ReadUid(const std::string& body, std::string& reason) {
  json j = json::parse(body, nullptr, false);
  if (!j.is_object() || !j.contains("uid") || !j["uid"].is_number_integer()) {
    reason = "no whole-number uid in the answer";
    return std::nullopt;
  }
  int64_t v = j["uid"].is_number_unsigned() && j["uid"].get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max())
                  ? -1
                  : j["uid"].get<int64_t>();
  if (v <= 0 || v > std::numeric_limits<int>::max()) {
    reason = "uid " + j["uid"].dump() + " is not a usable id";
    return std::nullopt;
  }
  return static_cast<int>(v);
}

std::string NimbToolWechat::DefaultServerBase() { return MAW_GSS_URL; }

std::string NimbToolWechat::Base() {
  std::string base = serverBase;
  // Adds the slash only when it is missing, so paths can be appended directly; an empty base stays
  // empty.
  if (!base.empty() && base.back() != '/') base += '/';
  return base;
}

// "abcdef" becomes "ab***"; used for log text, never for the request itself.
std::string NimbToolWechat::MaskCode(const std::string& code) { return code.substr(0, 2) + "***"; }

// The common parameters start with "&", so the given URL must already have its "?" and a first
// parameter, as in "gss?m=gconfig". The uid is 0 until a login has succeeded or a stored one was
// read.
std::string NimbToolWechat::buildHttpUrl(const std::string& url) const {
  return url + "&zoz=true&app_id=" + platform::FormEncode(appId) + "&channel=wechat&device_uid=0&uid=" +
         Num(uid) + "&game_version=" + platform::FormEncode(version);
}

void NimbToolWechat::init(const json& configJsonData) {
  // Kept from the start, so the local section is already in place if the server's answer can't be
  // used.
  config = configJsonData;
  appId = Required(config, "app_id");
  version = Required(config, "version");
  try {
    platform::Hosts::wechat().StartSdk([this] { onSdkStarted(); });
  } catch (const std::exception& e) {
    // If starting the SDK throws, the chain stops here and no configuration is announced.
    NimbUtils::showLog(std::string("erro 微信SDK初始化异常！ #msg=") + e.what());
  }
}

void NimbToolWechat::onSdkStarted() {
  // Read before anything else because sendLogin puts it into the login URL.
  systemInfo = platform::Hosts::wechat().GetSystemInfoSync();
  NimbUtils::showLog("微信SDK初始化成功！");
  // An id from an earlier login skips the login; 0 stands for none.
  uid = NimbLocalStorage::getIntItem(NimbConstant::ST_KEY_UID, 0);
  if (uid <= 0) {
    login();
  } else {
    requestConfig();
  }
  NimbUtils::showLog("打印设备信息:" + systemInfo.dump());
}

void NimbToolWechat::login() {
  NimbUtils::showLog("开始微信登录");
  platform::Hosts::wechat().Login(
      [this](const std::string& code) {
        NimbUtils::showLog("微信登录成功：" + MaskCode(code));
        sendLogin(code);
      },
      [this](const std::string& error) {
        NimbUtils::showLog("微信登录失败：" + error);
        // A failed login doesn't block the start: the configuration is asked for with uid 0.
        requestConfig();
      });
}

void NimbToolWechat::sendLogin(const std::string& code) {
  std::string head = Base() + "gss?m=login&device_data=" + platform::FormEncode(systemInfo.dump()) + "&code=";
  HttpRequestCallBack cb;
  cb.onSuccess = [this](const std::string& body) {
    std::string reason;
    if (std::optional<int> id = ReadUid(body, reason)) {
      NimbUtils::showLog("上报登录成功 result:" + NimbUtils::shownAnswer(body));
      uid = *id;
      NimbLocalStorage::setIntItem(NimbConstant::ST_KEY_UID, uid);
    } else {
      NimbUtils::showLog("上报登录失败 result:" + reason + ": " + NimbUtils::shownAnswer(body));
    }
    requestConfig();
  };
  cb.onFail = [this](const std::string& error) {
    NimbUtils::showLog("上报登录失败 result:" + NimbUtils::shownAnswer(error));
    requestConfig();
  };
  NimbUtils::sendGetRequest(buildHttpUrl(head + platform::FormEncode(code)), cb,
                            buildHttpUrl(head + MaskCode(code)));
}

void NimbToolWechat::requestConfig() {
  HttpRequestCallBack cb;
  cb.onSuccess = [this](const std::string& body) {
    json parsed = json::parse(body, nullptr, false);
    if (parsed.is_object()) {
      NimbUtils::showLog("获取配置成功！result:" + NimbUtils::shownAnswer(body));
      config = parsed;
    } else {
      NimbUtils::showLog("获取配置失败,使用本地配置！result:the answer is not a JSON object: " +
                         NimbUtils::shownAnswer(body));
    }
    NimbUtils::emitServerInit();
  };
  cb.onFail = [](const std::string& error) {
    NimbUtils::showLog("获取配置失败,使用本地配置！result:" + NimbUtils::shownAnswer(error));
    NimbUtils::emitServerInit();
  };
  NimbUtils::sendGetRequest(buildHttpUrl(Base() + "gss?m=gconfig"), cb);
}

void NimbToolWechat::ReportLevel(const std::string& levelStatus, int level) {
  NimbUtils::showLog(LevelReportLine(levelStatus, level) + "，成功！");
  HttpRequestCallBack cb;
  cb.onSuccess = [](const std::string& body) {
    NimbUtils::showLog("上报关卡成功 result:" + NimbUtils::shownAnswer(body));
  };
  cb.onFail = [](const std::string& error) { NimbUtils::showLog("上报关卡失败 result:" + NimbUtils::shownAnswer(error)); };
  NimbUtils::sendGetRequest(buildHttpUrl(Base() + "gss?m=rlevel&level_id=" + Num(level) +
                                         "&status=" + platform::FormEncode(levelStatus)),
                            cb);
}

void NimbToolWechat::sendEvent(const std::string& key) {
  HttpRequestCallBack cb;
  cb.onSuccess = [](const std::string& body) {
    NimbUtils::showLog("上报自定义事件成功 result:" + NimbUtils::shownAnswer(body));
  };
  cb.onFail = [](const std::string& error) { NimbUtils::showLog("上报自定义事件失败 result:" + NimbUtils::shownAnswer(error)); };
  NimbUtils::sendGetRequest(buildHttpUrl(Base() + "gss?m=revent&event=" + platform::FormEncode(key)), cb);
}

void NimbToolWechat::vibrate(VibrateType vibrateType) {
  if (vibrateType == VibrateType::Short) {
    platform::Hosts::wechat().VibrateShort();
  } else {
    platform::Hosts::wechat().VibrateLong();
  }
  NimbUtils::showLog(VibrateLine(vibrateType));
}

// Exit and the two page jumps only write their log line in this variant.
void NimbToolWechat::exitGame() { NimbUtils::showLog("调用退出游戏功能"); }
void NimbToolWechat::jumpMoreGame() { NimbUtils::showLog("点击了更多游戏挂件"); }
void NimbToolWechat::jumpPravicy() { NimbUtils::showLog("点击了隐私协议挂件"); }

}  // namespace nimb
