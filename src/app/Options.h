#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "platform/LocalClock.h"

namespace app {

// Everything the `maw` command line can say.
struct Options {
  bool headless = false;
  std::string scene;  // empty: the first scene of the build list
  engine::RuntimePlatform platform = engine::RuntimePlatform::Desktop;
  std::string lang;  // empty: from the environment
  std::string dataDir;
  std::string assetsDir;
  uint64_t seed = 1;
  std::optional<int64_t> frames;
  std::optional<double> seconds;
  int fps = 60;
  std::string autoplay;
  std::string script;
  std::string dumpTree;
  std::string events;
  std::string screenshot;
  int windowWidth = 540, windowHeight = 960;
  bool windowGiven = false;
  // Info headless (tests and bots read the log); the desktop player's default is warning (ApplyDesktopDefaults).
  engine::LogLevel logLevel = engine::LogLevel::Info;
  bool logLevelGiven = false;
  // Seeing a run from outside: simulated phone hosts (what they answer; a JSON line per call into them), the
  // configuration and report server, the local clock's start, and City panels to show after the boot.
  std::string host;
  std::string hostCalls;
  std::string gss;
  std::optional<platform::LocalDateTime> date;
  struct Panel {
    std::string name;
    std::string layer;  // Bot, Mid, Top or System; empty: the panel's own
  };
  std::vector<Panel> openPanels;
  // Recording a session (inputs, frame times and what decides the run) and replaying one exactly; how well the
  // bots steer and how far the classic bot plays.
  std::string record;
  std::string replay;
  std::string skill = "normal";
  int autoplayPasses = 3;
  // The options the command line gave, by name ("--seed"): a replay refuses the ones that would change its run.
  std::vector<std::string> given;
};

// Parses argv. On bad input returns false with a message for the user in `error`; for --help/--version returns
// false with the text in `output` and an empty error.
bool ParseOptions(int argc, char** argv, Options& out, std::string& output, std::string& error);

// What a run in the desktop window changes of the defaults: the log level, unless --log-level was given, is
// warning (a player sees no debug lines).
void ApplyDesktopDefaults(Options& options);

// The language code the system reports (LC_ALL, LC_MESSAGES, LANG), e.g. "zh_CN.UTF-8"; "en" when none is set.
std::string SystemLanguageCode();

}  // namespace app
