/*
 * Filters log messages by level and passes them to stderr and to registered callbacks. The
 * level-specific helpers all go through Write, which reads the threshold, the console flag and the
 * sink table from one process-wide state. Setters and sink registration lock the same mutex as
 * Write.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace engine {

namespace {
struct LogState {
  std::mutex mutex;
  LogLevel threshold = LogLevel::Info;
  bool console = true;
  int nextId = 1;
  std::map<int, Debug::Sink> sinks;
};
// Built on the first call, so code that logs during static initialization finds it ready.
LogState& State() {
  static LogState state;
  return state;
}
}  // namespace

const char* Debug::LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    case LogLevel::Off: return "off";
  }
  return "?";
}

bool Debug::ParseLevel(std::string_view text, LogLevel& out) {
  for (LogLevel l : {LogLevel::Info, LogLevel::Warning, LogLevel::Error, LogLevel::Off}) {
    if (text == LevelName(l)) {
      out = l;
      return true;
    }
  }
  return false;
}

void Debug::Write(LogLevel level, std::string_view message) {
  LogState& s = State();
  std::map<int, Sink> sinks;
  bool console;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    // With the threshold at Warning (1), Info (0) is dropped while Warning and Error (2) pass.
    if (level < s.threshold) return;
    // Sinks run from a copy after the lock is released. The mutex is not recursive, so a sink that
    // logs or removes itself under the lock would deadlock.
    sinks = s.sinks;
    console = s.console;
  }
  if (console) {
    // A string_view need not end in a zero byte, so the precision bounds the read.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
  }
  for (auto& [id, sink] : sinks) sink(level, message);
}

void Debug::Log(std::string_view message) { Write(LogLevel::Info, message); }
void Debug::LogWarning(std::string_view message) { Write(LogLevel::Warning, message); }
void Debug::LogError(std::string_view message) { Write(LogLevel::Error, message); }

void Debug::SetThreshold(LogLevel level) {
  std::lock_guard<std::mutex> lock(State().mutex);
  State().threshold = level;
}

LogLevel Debug::threshold() {
  std::lock_guard<std::mutex> lock(State().mutex);
  return State().threshold;
}

void Debug::SetConsoleEnabled(bool enabled) {
  std::lock_guard<std::mutex> lock(State().mutex);
  State().console = enabled;
}

int Debug::AddSink(Sink sink) {
  std::lock_guard<std::mutex> lock(State().mutex);
  int id = State().nextId++;
  State().sinks[id] = std::move(sink);
  return id;
}

void Debug::RemoveSink(int id) {
  std::lock_guard<std::mutex> lock(State().mutex);
  State().sinks.erase(id);
}

}  // namespace engine
