/*
 * Keeps one WeChat host and one Android bridge for the whole process, making a simulator on first
 * use when the slot is empty. AndroidJavaClass looks the bridge up again on each call, so a class
 * found earlier talks to whichever bridge is installed now.
 */
#include <stdexcept>

#include "platform/Hosts.h"
#include "platform/SimAndroidBridge.h"
#include "platform/SimWechatHost.h"

namespace platform {

namespace {
std::shared_ptr<WechatHost>& Wechat() {
  static std::shared_ptr<WechatHost> host;
  return host;
}
std::shared_ptr<AndroidBridge>& Android() {
  static std::shared_ptr<AndroidBridge> bridge;
  return bridge;
}
}  // namespace

// The reference is into the shared slot: a later InstallWechat may destroy the host behind it, so
// fetch it anew rather than keep it.
WechatHost& Hosts::wechat() {
  if (!Wechat()) Wechat() = std::make_shared<SimWechatHost>();
  return *Wechat();
}
AndroidBridge& Hosts::android() {
  if (!Android()) Android() = std::make_shared<SimAndroidBridge>();
  return *Android();
}
void Hosts::InstallWechat(std::shared_ptr<WechatHost> host) { Wechat() = std::move(host); }
void Hosts::InstallAndroid(std::shared_ptr<AndroidBridge> bridge) { Android() = std::move(bridge); }

std::shared_ptr<AndroidJavaClass> AndroidJavaClass::Find(const std::string& className) {
  std::string error;
  // A class the bridge does not find becomes an exception carrying the bridge's own message.
  if (!Hosts::android().FindClass(className, error)) throw std::runtime_error(error);
  return std::shared_ptr<AndroidJavaClass>(new AndroidJavaClass(className));
}

void AndroidJavaClass::CallStatic(const std::string& method, const nlohmann::json& args) const {
  Hosts::android().CallStatic(name_, method, args);
}

std::string AndroidJavaClass::CallStaticString(const std::string& method, const nlohmann::json& args) const {
  return Hosts::android().CallStaticString(name_, method, args);
}

}  // namespace platform
