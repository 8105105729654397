#pragma once
#include "ads/NimbTool.h"

namespace nimb {

// The development build: the local section is the configuration, and nothing is sent anywhere.
class NimbToolDebug final : public NimbTool {
 public:
  void init(const nlohmann::json& configJsonData) override;
  void ReportLevel(const std::string& levelStatus, int level) override;
  void jumpMoreGame() override;
  void jumpPravicy() override;
  void exitGame() override;
  void vibrate(VibrateType vibrateType) override;
  void sendEvent(const std::string&) override {}
};

// The log lines every variant writes for the services.
std::string LevelReportLine(const std::string& levelStatus, int level);
const char* VibrateLine(VibrateType vibrateType);

}  // namespace nimb
