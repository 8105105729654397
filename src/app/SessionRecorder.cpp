/*
 * Writes down what a run starts from (options, host file text, screen, UTC time, save) and then
 * its frames, all through one writer. Start puts the fixed part first and then hangs an observer
 * on the engine's input; from there BeginFrame adds the frame's step and the observer adds what a
 * poll delivered. End passes on the final frame count.
 */
#include "app/SessionRecorder.h"

#include <filesystem>
#include <optional>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/resources/ResourcePath.h"
#include "platform/PreferencesStore.h"
#include "platform/PrefsDatabase.h"
#include "platform/UtcClock.h"

namespace app {

namespace {

Recording::ScreenSize ScreenOf(const engine::Engine& e) { return {e.config().screenWidth, e.config().screenHeight}; }

// Finds the name by parsing each candidate back, so a matched name is one that ParsePlatform
// accepts on replay; a platform none of them matches is written as debug.
std::string PlatformName(engine::RuntimePlatform p) {
  for (const char* name : {"debug", "wechat", "android"}) {
    engine::RuntimePlatform parsed{};
    if (engine::Application::ParsePlatform(name, parsed) && parsed == p) return name;
  }
  return "debug";
}

// The save the session starts from, as the preferences store will load it (nothing when there is none or it
// cannot be read: the store then starts empty too; a file it can only read, the store plays on from).
platform::PrefMap SaveIn(const std::string& dataDir) {
  using Result = platform::PrefsDatabase::OpenResult;
  platform::PrefMap prefs;
  std::string file = (std::filesystem::path(dataDir) / platform::PreferencesStore::kFileName).string();
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return prefs;
  platform::PrefsDatabase db;
  std::string error;
  Result result = db.Open(file, prefs, error);
  // Drops whatever a failed open left in the map, so no half-read save gets recorded.
  if (result != Result::Ok && result != Result::ReadOnly) prefs.clear();
  return prefs;
}

}  // namespace

bool SessionRecorder::Start(Options& options, const std::string& dataDir, engine::Engine& engine,
                            std::string& error) {
  if (!writer_.Open(options.record, error)) return false;
  // Must come before WriteOptions, which dereferences the date; the caller's options keep the
  // pinned value too.
  if (!options.date) options.date = platform::LocalNow();
  WriteOptions(options);
  if (!options.host.empty()) {
    std::optional<std::string> text = engine::ReadWholeFile(options.host);
    if (!text) {
      error = "cannot read the host file '" + options.host + "'";
      return false;
    }
    writer_.Host(*text);
  }
  try {
    writer_.Start(ScreenOf(engine), platform::UtcNowMillis(), SaveIn(dataDir));
  } catch (const std::exception& e) {
    error = std::string("cannot record the save it starts from: ") + e.what();
    return false;
  }
  // The callback keeps this recorder and the engine by reference, so both have to be alive
  // whenever the input is polled.
  engine.input().SetPollObserver([this, &engine](std::span<const engine::InputEvent> events) {
    const engine::TimeState& t = engine.time();
    writer_.Sampled(t.frameCount, t.unscaledTime, t.time, ScreenOf(engine), events);
  });
  return true;
}

// SessionReplay::Apply reads these names back and refuses one it does not know, so a new option
// here needs a branch there.
void SessionRecorder::WriteOptions(const Options& o) {
  writer_.Option("seed", std::to_string(o.seed));
  writer_.Option("lang", o.lang.empty() ? SystemLanguageCode() : o.lang);
  writer_.Option("platform", PlatformName(o.platform));
  writer_.Option("date", platform::FormatDateTime(*o.date));
  if (!o.scene.empty()) writer_.Option("scene", o.scene);
  if (!o.autoplay.empty()) writer_.Option("autoplay", o.autoplay);
  writer_.Option("skill", o.skill);
  writer_.Option("autoplay-passes", std::to_string(o.autoplayPasses));
  for (const Options::Panel& p : o.openPanels) writer_.Option("open-panel", p.name + (p.layer.empty() ? "" : "@" + p.layer));
  if (!o.gss.empty()) writer_.Option("gss", o.gss);
  if (!o.assetsDir.empty()) writer_.Option("assets", o.assetsDir);
}

void SessionRecorder::BeginFrame(engine::Engine& engine, int64_t frame, double step) {
  writer_.BeginFrame(frame, step, ScreenOf(engine));
}

void SessionRecorder::End(int64_t frames) { writer_.End(frames); }

}  // namespace app
