#pragma once
#include <optional>

#include "ads/NimbTool.h"

namespace nimb {

// The mini-game variant: logs in through the host and talks to the configuration and report server with GET
// requests on the path "gss"; the local section stands in when the server cannot be reached.
class NimbToolWechat final : public NimbTool {
 public:
  // The server's base before "gss?m=" (a build setting; maw --gss overrides it).
  static std::string serverBase;
  static std::string DefaultServerBase();

  void init(const nlohmann::json& configJsonData) override;
  void ReportLevel(const std::string& levelStatus, int level) override;
  void jumpMoreGame() override;
  void jumpPravicy() override;
  void exitGame() override;
  void vibrate(VibrateType vibrateType) override;
  void sendEvent(const std::string& key) override;

  // url + the common suffix (every value form-encoded).
  std::string buildHttpUrl(const std::string& url) const;
  // "c0***": what the log shows of a one-time code.
  static std::string MaskCode(const std::string& code);
  // The uid of a login answer: a whole number that fits and is above 0; none otherwise, with the reason.
  static std::optional<int> ReadUid(const std::string& body, std::string& reason);

  nlohmann::json systemInfo;
  int uid = 0;
  std::string appId, version;

 private:
  void onSdkStarted();
  void login();
  void sendLogin(const std::string& code);
  void requestConfig();
  static std::string Base();
};

}  // namespace nimb
