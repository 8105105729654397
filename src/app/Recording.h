#pragma once
#include <sstream>

#include "app/OutputFile.h"
#include <cstdint>
#include <fstream>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/InputBackend.h"
#include "platform/PrefValue.h"

namespace app {

// A recorded session (maw --record FILE). It is an input script (maw --script reads its events at their times)
// whose comment lines starting "#!" carry the rest: what decides the run, the save it started from, and frame
// by frame the time step and the screen size when it changed. Each event line sits under the frame that
// sampled it, so a replay delivers it in that frame whatever the clock says:
//
//   #! recording 1
//   #! option seed 7                    (seed, lang, platform, date, scene, autoplay, skill, ...)
//   #! host "{\"videoAd\": ...}"        the --host file's text
//   #! screen 1080 1920                 before the first frame; again wherever it changed
//   #! utc 1767225600000                the instant of game time 0
//   #! prefs {"_SaveKey": ["string", "..."]}
//   #! screen 540 960                   changed after a frame (the window was attached, resized)
//   #! frame 1 0.016666666666666666     frame number, time step in seconds
//   #! input-screen 540 960             changed while this frame read its input
//   1.0166666666666666 down 270.5 480.5   # frame 61, game time 1.017
//   #! end 8400                         written when the session ends; a crash leaves it out
struct Recording {
  static constexpr int kVersion = 1;

  struct ScreenSize {
    int width = 0, height = 0;
    bool operator==(const ScreenSize&) const = default;
  };
  struct TimedEvent {
    double time = 0;
    engine::InputEvent event;
  };
  struct Frame {
    double step = 0;
    std::optional<ScreenSize> screenBefore;    // changed after the previous frame, before this one began
    std::optional<ScreenSize> screenAtSample;  // changed while this frame's input was read
    std::vector<TimedEvent> events;
  };

  int version = 0;
  std::vector<std::pair<std::string, std::string>> options;  // name (without dashes), value; in order
  std::optional<std::string> hostText;
  ScreenSize screen;
  std::optional<int64_t> utcStart;
  platform::PrefMap prefs;
  std::vector<Frame> frames;  // frames[0] is frame 1
  bool ended = false;

  // Throws std::runtime_error naming the file and line of what it cannot read.
  static Recording Load(const std::string& path);
  // Values of an option, in order (open-panel repeats).
  std::vector<std::string> Values(const std::string& name) const;
};

// Writes a recording as the session runs, flushing each frame once its input is written, so that a crash leaves
// every frame that began. Every write is checked (a full disk ends the run with the reason).
class RecordingWriter {
 public:
  bool Open(const std::string& path, std::string& error);
  void Option(const std::string& name, const std::string& value);
  void Host(const std::string& text);
  void Start(Recording::ScreenSize screen, int64_t utcStart, const platform::PrefMap& prefs);
  // Before the frame runs: the screen when it changed since the last note, then the frame and its step.
  void BeginFrame(int64_t frame, double step, Recording::ScreenSize screen);
  // While the frame samples its input: a screen change, then the events.
  void Sampled(int64_t frame, double now, double gameTime, Recording::ScreenSize screen,
               std::span<const engine::InputEvent> events);
  void End(int64_t frames);
  bool failed() const { return file_.failed(); }
  const std::string& error() const { return file_.error(); }

 private:
  void Screen(Recording::ScreenSize screen, const char* key);
  // What was gathered since the last flush, written to the file.
  void Flush();

  OutputFile file_;
  std::ostringstream out_;
  Recording::ScreenSize screen_;
};

}  // namespace app
