#pragma once
#include <memory>
#include <string>

#include "app/Autoplay.h"
#include "app/Options.h"
#include "app/OutputFile.h"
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

  // False with a message (and the exit code to use) when something given cannot be used. Start is Prepare (the
  // engine, tables, preferences, outputs, input, bot and the areas' options) then LoadStartScene; the browser
  // runs them apart, to fetch the pages in between when the start scene needs them at once.
  bool Start(std::string& error, int& exitCode);
  bool Prepare(std::string& error, int& exitCode);
  bool LoadStartScene(std::string& error);
  // The scene a run starts in: the option's, else the bot's, else the first of the build list.
  std::string startScene() const;
  // Runs one frame of the given duration (the bot acts first; a replay runs the recorded duration instead).
  void Frame(double seconds);
  // How many frames the options ask for (0: no limit).
  int64_t frameLimit() const;
  // What a headless run lasts: the frames asked for, else ten virtual seconds, or with a bot until it has seen
  // enough (an hour of game time at most), since a headless run without a limit would never end.
  int64_t headlessFrameLimit() const;
  // True once the run has reached its end, or an output file failed (nothing more of the run could be kept).
  bool finished() const;
  // Frames run so far.
  int64_t frames() const { return frames_; }
  // Writes the tree dump and closes every output; false with a message when an output could not be written
  // (exit code kExitBadFile).
  bool Finish(std::string& error);

  engine::Engine& engine() { return *engine_; }
  const Options& options() const { return options_; }

 private:
  bool OpenEventLog(std::string& error);
  bool ReadTables(std::string& error);

  Options options_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<AutoplayBot> bot_;
  std::unique_ptr<SessionReplay> replay_;
  std::unique_ptr<SessionRecorder> recorder_;
  OutputFile events_;
  int64_t frames_ = 0;
};

}  // namespace app
