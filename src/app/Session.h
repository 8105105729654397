#pragma once
#include <fstream>
#include <memory>
#include <string>

#include "app/Autoplay.h"
#include "app/Options.h"
#include "app/SessionRecorder.h"
#include "app/SessionReplay.h"
#include "engine/core/Engine.h"

namespace app {

// Exit codes of the maw command.
enum ExitCode { kExitOk = 0, kExitFailure = 1, kExitUsage = 2, kExitBadFile = 3 };

// One run of the game: the engine set up from the options, the preferences store, the input script, the event
// log, an optional bot, and the start scene. Shared by the headless runner and the desktop player.
class Session {
 public:
  explicit Session(Options options);
  ~Session();

  // False with a message (and the exit code to use) when something given cannot be used.
  bool Start(std::string& error, int& exitCode);
  // Runs one frame of the given duration (the bot acts first; a replay runs the recorded duration instead).
  void Frame(double seconds);
  // How many frames the options ask for (0: no limit).
  int64_t frameLimit() const;
  bool finished() const;
  // Writes the tree dump; false with a message when it cannot.
  bool Finish(std::string& error);

  engine::Engine& engine() { return *engine_; }
  const Options& options() const { return options_; }

 private:
  bool OpenEventLog(std::string& error);

  Options options_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<AutoplayBot> bot_;
  std::unique_ptr<SessionReplay> replay_;
  std::unique_ptr<SessionRecorder> recorder_;
  std::ofstream events_;
  int64_t frames_ = 0;
};

}  // namespace app
