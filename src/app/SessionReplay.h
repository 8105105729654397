#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "app/Options.h"
#include "app/Recording.h"

namespace engine {
class InputBackend;
}

namespace app {

// maw --replay FILE: the recorded session again, frame for frame: its options, the save it started from, its
// clocks, its time steps, its screen sizes and its input in the frames that sampled it. The bots play again
// (what they press is theirs, not the recording's). The save is written into a fresh temporary folder, or into
// --data-dir when that holds no save yet: a replay never touches a player's data.
class SessionReplay {
 public:
  SessionReplay() = default;
  SessionReplay(const SessionReplay&) = delete;
  SessionReplay& operator=(const SessionReplay&) = delete;
  ~SessionReplay();

  // Reads the recording and puts what it decided into the options; false with a message and the exit code when
  // the file or the other options given cannot be used.
  bool Load(Options& options, std::string& error, int& exitCode);
  // Once the preferences are open: the save, and the clocks, as the recorded session had them.
  void Restore() const;
  // Plays the recorded events in their frames; a script as far as the desktop player is concerned, so that a
  // replay in a window keeps it.
  std::unique_ptr<engine::InputBackend> Input() const;
  // Before frame `frame` (from 1) runs: the screen as it was then; returns the frame's recorded step.
  double BeginFrame(int64_t frame) const;
  int64_t frames() const { return static_cast<int64_t>(recording_.frames.size()); }

 private:
  bool Apply(Options& options, std::string& error);

  Recording recording_;
  std::string scratch_;  // temporary folder: the host file, and the data unless --data-dir was given
};

}  // namespace app
