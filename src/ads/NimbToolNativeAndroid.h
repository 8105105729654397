/*
 * Declares the tool that works through the Android bridge class. init must run before the
 * services, because it fills the handle they use.
 */
#pragma once
#include <memory>

#include "ads/NimbTool.h"

namespace platform {
// A forward declaration is enough for the shared_ptr member and keeps the bridge header out of
// this one.
class AndroidJavaClass;
}

namespace nimb {

// The Android host gives the configuration ("getLocalConfig") and carries out the services.
class NimbToolNativeAndroid final : public NimbTool {
 public:
  void init(const nlohmann::json& configJsonData) override;
  void ReportLevel(const std::string& levelStatus, int level) override;
  void jumpMoreGame() override;
  void jumpPravicy() override;
  void exitGame() override;
  void vibrate(VibrateType vibrateType) override;
  void sendEvent(const std::string&) override {}

  // Text copies of the configuration's app_id, version and channel; empty until init has read
  // them.
  std::string appId, version, channel;

 private:
  void Call(const char* method, nlohmann::json args = nlohmann::json::array());
  std::shared_ptr<platform::AndroidJavaClass> bridge_;
};

}  // namespace nimb
