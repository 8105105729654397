#pragma once
#include <memory>

#include "platform/AndroidBridge.h"
#include "platform/HostScript.h"

namespace platform {

// The Android host on this machine: one bridge class ("aa.b.c.a" unless told otherwise) whose methods are
// recorded ("android"); "getLocalConfig" answers the scripted configuration text and "showVideo" sends the next
// scripted result to "NimbUtils"."rewardVideoAdCallBack". Make it with make_shared.
class SimAndroidBridge final : public AndroidBridge, public std::enable_shared_from_this<SimAndroidBridge> {
 public:
  static constexpr const char* kBridgeClass = "aa.b.c.a";
  // defaultConfigText: what "getLocalConfig" answers when the script gives no configuration.
  SimAndroidBridge(AndroidScript script = {}, std::string defaultConfigText = "{}");

  bool FindClass(const std::string& className, std::string& error) override;
  void CallStatic(const std::string& className, const std::string& method, const nlohmann::json& args) override;
  std::string CallStaticString(const std::string& className, const std::string& method,
                               const nlohmann::json& args) override;
  void SetMessageReceiver(MessageReceiver receiver) override { receiver_ = std::move(receiver); }

 private:
  void SendVideoResult();

  AndroidScript script_;
  std::string defaultConfig_;
  MessageReceiver receiver_;
  size_t shows_ = 0;
};

}  // namespace platform
