#pragma once
#include <cstdint>
#include <string>

#include "app/Options.h"
#include "app/Recording.h"

namespace engine {
class Engine;
}

namespace app {

// maw --record FILE: writes what decides the run, then frame by frame the time step and the input the game
// sampled (what the device or script delivered, as it reached the game). A session without --date runs on a
// local clock pinned at its start, so that the replay sees the same dates.
class SessionRecorder {
 public:
  // After the engine exists and before the preferences open (the save they start from is copied) and before
  // the local clock starts; false with a message when the file cannot be written.
  bool Start(Options& options, const std::string& dataDir, engine::Engine& engine, std::string& error);
  // Before frame `frame` runs for `step` seconds.
  void BeginFrame(engine::Engine& engine, int64_t frame, double step);
  void End(int64_t frames);
  // A write of the recording failed (the run ends; error() says why).
  bool failed() const { return writer_.failed(); }
  const std::string& error() const { return writer_.error(); }

 private:
  void WriteOptions(const Options& options);

  RecordingWriter writer_;
};

}  // namespace app
