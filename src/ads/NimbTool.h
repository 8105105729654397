#pragma once
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "ads/NimbConstant.h"

namespace nimb {

// Gives the layer its configuration and carries out the platform services (level reports, custom events,
// vibration, exit, the more-games and privacy pages). init ends in exactly one NimbUtils::emitServerInit once
// the configuration is ready (or never, when the platform cannot give one).
class NimbTool {
 public:
  virtual ~NimbTool() = default;
  virtual void init(const nlohmann::json& configJsonData) = 0;
  std::optional<nlohmann::json> getConfig(const std::string& key) const {
    if (!config.is_object() || !config.contains(key)) return std::nullopt;
    return config[key];
  }
  const nlohmann::json& getConfigJsonData() const { return config; }
  virtual void ReportLevel(const std::string& levelStatus, int level) = 0;
  virtual void jumpMoreGame() = 0;
  virtual void jumpPravicy() = 0;
  virtual void exitGame() = 0;
  virtual void vibrate(VibrateType vibrateType) = 0;
  virtual void sendEvent(const std::string& key) = 0;

  nlohmann::json config;
};

}  // namespace nimb
