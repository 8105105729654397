/*
 * Plays the Android side of the native calls from a script, recording the calls through HostCalls.
 * Class lookups and string queries are answered at once, while a showVideo call on the bridge
 * class queues its scripted text on HostScheduler. When the delay is up, that text goes to the
 * message receiver.
 */
#include "platform/SimAndroidBridge.h"

#include "platform/HostCalls.h"
#include "platform/HostScheduler.h"

namespace platform {

namespace {
const char* kHost = "android";
}

SimAndroidBridge::SimAndroidBridge(AndroidScript script, std::string defaultConfigText)
    : script_(std::move(script)), defaultConfig_(std::move(defaultConfigText)) {}

bool SimAndroidBridge::FindClass(const std::string& className, std::string& error) {
  HostCalls::Record(kHost, "findClass", {{"className", className}});
  // With script_.bridge off, even the bridge class is reported as not found.
  if (script_.bridge && className == kBridgeClass) return true;
  error = "java.lang.ClassNotFoundException: " + className;
  return false;
}

void SimAndroidBridge::CallStatic(const std::string& className, const std::string& method,
                                  const nlohmann::json& args) {
  HostCalls::Record(kHost, method, args);
  if (className == kBridgeClass && method == "showVideo") SendVideoResult();
}

std::string SimAndroidBridge::CallStaticString(const std::string&, const std::string& method,
                                               const nlohmann::json& args) {
  HostCalls::Record(kHost, method, args);
  if (method == "getLocalConfig") return script_.configText.value_or(defaultConfig_);
  return "";
}

void SimAndroidBridge::SendVideoResult() {
  AndroidScript::Video v = NextScripted(script_.videos, shows_);
  std::string text = v.text;
  // The receiver is read when the answer falls due: the game may have set a new one meanwhile.
  std::weak_ptr<SimAndroidBridge> self = weak_from_this();
  // The task holds only a weak handle, so a waiting answer does not keep the bridge alive; if the
  // bridge is gone or no receiver is set by then, the text is dropped.
  HostScheduler::After(v.after, [self, text] {
    if (auto bridge = self.lock(); bridge && bridge->receiver_)
      bridge->receiver_("NimbUtils", "rewardVideoAdCallBack", text);
  });
}

}  // namespace platform
