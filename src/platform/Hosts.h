#pragma once
#include <memory>

#include "platform/AndroidBridge.h"
#include "platform/WechatHost.h"

namespace platform {

// The hosts in use (the simulators unless something else is installed).
class Hosts {
 public:
  static WechatHost& wechat();
  static AndroidBridge& android();
  // Null goes back to a default simulator.
  static void InstallWechat(std::shared_ptr<WechatHost> host);
  static void InstallAndroid(std::shared_ptr<AndroidBridge> bridge);
};

}  // namespace platform
