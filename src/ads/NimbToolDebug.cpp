/*
 * Stands in for the platform by writing a log line for each service. It also provides the two text
 * helpers that the Android and WeChat tools use, so the same service reads alike in every log.
 */
#include "ads/NimbToolDebug.h"

#include "ads/NimbUtils.h"
#include "ads/TextForm.h"

namespace nimb {

std::string LevelReportLine(const std::string& levelStatus, int level) {
  return "关卡上报：#levelStatus=" + levelStatus + " #level=" + Num(level);
}

const char* VibrateLine(VibrateType vibrateType) {
  // Every value other than Short gets the long text.
  return vibrateType == VibrateType::Short ? "调用了短震动" : "调用了长震动";
}

void NimbToolDebug::init(const nlohmann::json& configJsonData) {
  NimbUtils::showLog("测试模式-本地配置文件：" + configJsonData.dump());
  config = configJsonData;
  // Comes after config is set, because listeners may read it at once; they run before init
  // returns.
  NimbUtils::emitServerInit();
}

void NimbToolDebug::ReportLevel(const std::string& levelStatus, int level) {
  NimbUtils::showLog(LevelReportLine(levelStatus, level) + "，成功！");
}
void NimbToolDebug::jumpMoreGame() { NimbUtils::showLog("点击了更多游戏挂件"); }
void NimbToolDebug::jumpPravicy() { NimbUtils::showLog("点击了隐私协议挂件"); }
void NimbToolDebug::exitGame() { NimbUtils::showLog("调用退出游戏功能"); }
void NimbToolDebug::vibrate(VibrateType vibrateType) { NimbUtils::showLog(VibrateLine(vibrateType)); }

}  // namespace nimb
