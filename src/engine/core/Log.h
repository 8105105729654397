#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2, Off = 3 };

// The engine's log. Messages are UTF-8. Sinks see every message at or above the threshold; the default sink
// writes to stderr and can be turned off (tests capture through their own sink).
class Debug {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);
  static void Write(LogLevel level, std::string_view message);

  static void SetThreshold(LogLevel level);
  static LogLevel threshold();
  static void SetConsoleEnabled(bool enabled);
  // Returns an id for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);

  static const char* LevelName(LogLevel level);
  // Parses "info", "warning", "error", "off"; false when unknown.
  static bool ParseLevel(std::string_view text, LogLevel& out);
};

}  // namespace engine
