// The ads layer in a maw run: the platform variant, the simulated hosts (--host) and their call log
// (--host-calls), the server (--gss), and the layer as the ads port's backend.
#include <memory>

#include "ads/AdsPort.h"
#include "ads/NimbAdsBackend.h"
#include "ads/NimbToolWechat.h"
#include "ads/NimbUtils.h"
#include "ads/PlatUtils.h"
#include "app/OutputFile.h"
#include "app/SessionHooks.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "platform/HostCalls.h"
#include "platform/HostScript.h"
#include "platform/Hosts.h"
#include "platform/PlayerPrefs.h"
#include "platform/SimAndroidBridge.h"
#include "platform/SimWechatHost.h"
#include "platform/WebRequest.h"

namespace app {

namespace {
using nlohmann::json;

// Built on first use and shared by the log sink, OpenHostCalls and Finish.
OutputFile& HostCallFile() {
  static OutputFile file;
  return file;
}

// What the simulated Android host answers to "getLocalConfig" unless the host file says: the local "test"
// section with the host's own app_id, version and channel.
std::string DefaultAndroidConfig() {
  auto text = engine::Resources::Load<engine::TextAsset>("NimbConfig/configs");
  // Parsing without exceptions yields a discarded value for bad text; that is no object, just like
  // the null of a missing asset, so both fall through to the defaults below.
  json all = text ? json::parse(text->text(), nullptr, false) : json();
  json config = all.is_object() && all.contains("test") && all["test"].is_object() ? all["test"] : json::object();
  json wechat = all.is_object() && all.contains("wechat") ? all["wechat"] : json::object();
  config["app_id"] = wechat.value("app_id", "maw");
  config["version"] = wechat.value("version", "1.0.0");
  config["channel"] = "simulator";
  return config.dump();
}

bool OpenHostCalls(const std::string& path, std::string& error) {
  if (path.empty()) return true;
  if (!HostCallFile().Open(path, "--host-calls")) {
    error = HostCallFile().error();
    return false;
  }
  // Installed only once the file is open; each call then becomes one line of JSON.
  platform::HostCalls::SetSink([](const json& line) { HostCallFile().Write(line.dump() + '\n'); });
  return true;
}

// Both steps that can refuse the run, reading the host file and opening the log, come before the
// layer's statics are changed here. The log is also open before the hosts are installed, so calls
// reported from then on reach it. Without --host the script keeps its default values.
bool Start(const Options& o, std::string& error) {
  platform::HostScript script;
  if (!o.host.empty() && !platform::HostScript::Load(o.host, script, error)) {
    error = "--host: " + error;
    return false;
  }
  if (!OpenHostCalls(o.hostCalls, error)) return false;
  nimb::NimbUtils::ResetLayer();
  nimb::PlatUtils::isWechat = o.platform == engine::RuntimePlatform::WeChatMiniGame;
  nimb::NimbToolWechat::serverBase = o.gss.empty() ? nimb::NimbToolWechat::DefaultServerBase() : o.gss;
  platform::Web::SetTimeouts(script.wechat.requestTimeout.value_or(platform::WebTimeouts{}));
  platform::Hosts::InstallWechat(std::make_shared<platform::SimWechatHost>(script.wechat));
  platform::Hosts::InstallAndroid(std::make_shared<platform::SimAndroidBridge>(script.android, DefaultAndroidConfig()));
  nimb::Ads::Install(std::make_shared<nimb::NimbAdsBackend>());
  return true;
}

bool Finish(std::string& error) {
  // Detached first, so that a host call made after this cannot write to the closed file.
  platform::HostCalls::SetSink(nullptr);
  if (!HostCallFile().isOpen()) return true;
  bool ok = HostCallFile().Close();
  error = HostCallFile().error();
  return ok;
}

const bool kRegistered = [] {
  // The area has no per-frame work; its beforeFrame is an empty function, which throws if called
  // untested.
  SessionHooks::Register({"ads", &Start, nullptr, &Finish});
  // Runs when the dump is written, so it shows the values of that moment.
  DumpSections::Register("ads", [] {
    return json{{"variant", nimb::PlatUtils::variantName()},
                {"commonIsInit", nimb::NimbUtils::commonIsInit},
                {"st_key_uid", platform::PlayerPrefs::GetInt("st_key_uid", 0)}};
  });
  return true;
}();

}  // namespace
}  // namespace app
