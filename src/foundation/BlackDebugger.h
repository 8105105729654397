#pragma once
#include <string_view>

namespace classic {

// The classic side's logger. On phones the text goes to the on-screen error list (DebugMgr), elsewhere to the
// engine's log at the matching level.
class BlackDebugger {
 public:
  static void Log(std::string_view message);
  static void LogError(std::string_view message);
  static void LogWarning(std::string_view message);
};

}  // namespace classic
