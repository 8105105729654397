#pragma once
#include <string>

namespace nimb {

// Which platform variant is in force: Android (the engine runs on Android), else the mini-game host when
// isWechat is set before the entry component starts, else debug (the desktop development build).
class PlatUtils {
 public:
  static bool isWechat;
  static std::string native_channel;
  static bool isAndroid();
  // The debug variant: ads are simulated on screen, the log is never silenced.
  static bool isDebug();
  static const char* variantName();  // "android", "wechat" or "debug"
};

}  // namespace nimb
