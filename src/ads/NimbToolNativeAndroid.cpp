#include "ads/NimbToolNativeAndroid.h"

#include <stdexcept>

#include "ads/NimbToolDebug.h"
#include "ads/NimbUtils.h"
#include "ads/PlatUtils.h"
#include "ads/TextForm.h"
#include "platform/AndroidBridge.h"

namespace nimb {

namespace {
// A missing key throws, which init catches, so all three members are required.
std::string Member(const nlohmann::json& config, const char* key) {
  if (!config.contains(key)) throw std::runtime_error(std::string("配置中没有") + key + "参数");
  return ValueText(config[key]);
}
}  // namespace

void NimbToolNativeAndroid::init(const nlohmann::json&) {
  try {
    bridge_ = platform::AndroidJavaClass::Find(NimbConstant::JniClassName);
    std::string text = bridge_->CallStaticString("getLocalConfig");
    NimbUtils::showLog("获取到原生端服务器配置:" + NimbUtils::shownAnswer(text));
    nlohmann::json parsed = nlohmann::json::parse(text);
    if (!parsed.is_object()) throw std::runtime_error("the host's configuration is not a JSON object");
    config = parsed;
    appId = Member(config, "app_id");
    version = Member(config, "version");
    channel = Member(config, "channel");
    PlatUtils::native_channel = channel;
    NimbUtils::emitServerInit();
  } catch (const std::exception& e) {
    NimbUtils::showLog(std::string("erro 初始化安卓端工具类异常！ #msg=") + e.what());
  }
}

void NimbToolNativeAndroid::Call(const char* method, nlohmann::json args) {
  // Does nothing while there is no bridge handle, as before init.
  if (bridge_) bridge_->CallStatic(method, args);
}

void NimbToolNativeAndroid::ReportLevel(const std::string& levelStatus, int level) {
  NimbUtils::showLog(LevelReportLine(levelStatus, level));
  Call("eventLevel", nlohmann::json::array({level, levelStatus}));
}

void NimbToolNativeAndroid::vibrate(VibrateType vibrateType) {
  NimbUtils::showLog(VibrateLine(vibrateType));
  Call(vibrateType == VibrateType::Short ? "vibrateShort" : "vibrateLong");
}

void NimbToolNativeAndroid::exitGame() {
  NimbUtils::showLog("调用退出游戏功能");
  Call("gameExit");
}

void NimbToolNativeAndroid::jumpMoreGame() {
  NimbUtils::showLog("点击了更多游戏挂件");
  Call("showNativeMoreGame");
}

void NimbToolNativeAndroid::jumpPravicy() {
  NimbUtils::showLog("点击了隐私协议挂件");
  Call("showPrivacyAgreement");
}

}  // namespace nimb
