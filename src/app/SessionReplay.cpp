/*
 * Turns a recording back into a run: Load checks the command line, reads the file and lets Apply
 * overwrite the options, Restore puts the save and UTC clock back, and BeginFrame and the input
 * backend then serve each frame from the recorded list. Both look frames up by number, counted
 * from 1, so steps and events stay in line. The scratch folder made in Load lives as long as the
 * object.
 */
#include "app/SessionReplay.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/Session.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "platform/PlayerPrefs.h"
#include "platform/PreferencesStore.h"
#include "platform/UtcClock.h"

namespace app {

namespace fs = std::filesystem;

namespace {

// What a replay may be given beside --replay: where its outputs go and how it is shown; the run itself is the
// recording's.
constexpr const char* kAllowed[] = {"--replay",     "--headless", "--events",    "--dump-tree", "--host-calls",
                                    "--screenshot", "--log-level", "--data-dir", "--frames"};

// Refers to the replay's recording without copying it, so the SessionReplay must outlive this
// backend.
class ReplayInput final : public engine::ScriptedInput {
 public:
  explicit ReplayInput(const Recording& r) : recording_(r) {}
  void Poll(double, std::vector<engine::InputEvent>& out) override {
    int64_t frame = engine::Time::frameCount();
    // Frame 1 is entry 0; a poll before the first frame or past the last delivers no events.
    if (frame < 1 || frame > static_cast<int64_t>(recording_.frames.size())) return;
    const Recording::Frame& f = recording_.frames[static_cast<size_t>(frame - 1)];
    if (f.screenAtSample) engine::Screen::SetResolution(f.screenAtSample->width, f.screenAtSample->height);
    for (const Recording::TimedEvent& e : f.events) out.push_back(e.event);
  }

 private:
  const Recording& recording_;
};

bool MakeScratch(std::string& out, std::string& error) {
  std::string pattern = (fs::temp_directory_path() / "maw-replay-XXXXXX").string();
  // mkdtemp replaces the X's in the buffer itself, so afterwards pattern holds the path of the new
  // folder.
  if (!mkdtemp(pattern.data())) {
    error = "cannot make a temporary folder for the replay in " + fs::temp_directory_path().string();
    return false;
  }
  out = pattern;
  return true;
}

}  // namespace

SessionReplay::~SessionReplay() {
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  if (!scratch_.empty()) fs::remove_all(scratch_, ec);
}

bool SessionReplay::Load(Options& options, std::string& error, int& exitCode) {
  // Set ahead of the checks: refusals of the command line leave with this code, later ones with
  // kExitBadFile.
  exitCode = kExitUsage;
  if (!options.record.empty()) {
    error = "--replay: a replay is not recorded again (leave out --record)";
    return false;
  }
  for (const std::string& given : options.given) {
    if (std::find(std::begin(kAllowed), std::end(kAllowed), given) != std::end(kAllowed)) continue;
    error = "--replay: " + given + " comes from the recording; leave it out";
    return false;
  }
  if (!options.dataDir.empty() && fs::exists(fs::path(options.dataDir) / platform::PreferencesStore::kFileName)) {
    error = "--replay: the data folder '" + options.dataDir + "' holds a save already; give an empty one";
    return false;
  }
  exitCode = kExitBadFile;
  try {
    recording_ = Recording::Load(options.replay);
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
  // The folder has to exist before Apply, which places the host file and the default data folder
  // in it.
  if (!MakeScratch(scratch_, error) || !Apply(options, error)) return false;
  if (!recording_.ended)
    std::cerr << "maw: the recording '" << options.replay << "' has no end (the session stopped before it closed); "
              << "replaying its " << frames() << " frames\n";
  exitCode = kExitOk;
  return true;
}

// Bad values show up as ok = false or as an exception from stoull or stoi; both end in the same
// message. An option the recording lacks keeps the value it had.
bool SessionReplay::Apply(Options& o, std::string& error) {
  for (const auto& [name, value] : recording_.options) {
    bool ok = true;
    try {
      if (name == "seed") {
        o.seed = std::stoull(value);
      } else if (name == "lang") {
        o.lang = value;
      } else if (name == "platform") {
        ok = engine::Application::ParsePlatform(value, o.platform);
      } else if (name == "date") {
        o.date = platform::ParseDateTime(value);
        ok = o.date.has_value();
      } else if (name == "scene") {
        o.scene = value;
      } else if (name == "autoplay") {
        o.autoplay = value;
      } else if (name == "skill") {
        o.skill = value;
      } else if (name == "autoplay-passes") {
        o.autoplayPasses = std::stoi(value);
      } else if (name == "open-panel") {
        size_t at = value.find('@');
        // "Shop@Top" gives name Shop and layer Top; without an @, substr(0, npos) takes the whole
        // text and the layer stays empty.
        o.openPanels.push_back({value.substr(0, at), at == std::string::npos ? "" : value.substr(at + 1)});
      } else if (name == "gss") {
        o.gss = value;
      } else if (name == "assets") {
        o.assetsDir = value;
      } else {
        error = "the recording names an option this maw does not know: '" + name + "'";
        return false;
      }
    } catch (const std::exception&) {
      ok = false;
    }
    if (!ok) {
      error = "the recording's " + name + " '" + value + "' cannot be used";
      return false;
    }
  }
  if (recording_.hostText) {
    o.host = (fs::path(scratch_) / "host.json").string();
    std::ofstream(o.host, std::ios::binary) << *recording_.hostText;
  }
  if (o.dataDir.empty()) o.dataDir = (fs::path(scratch_) / "data").string();
  o.windowWidth = recording_.screen.width;
  o.windowHeight = recording_.screen.height;
  o.windowGiven = recording_.screen.width > 0;
  // --frames can shorten a replay but not extend it: of 500 recorded frames, 200 asked gives 200
  // and 900 gives 500.
  o.frames = o.frames ? std::min(*o.frames, frames()) : frames();
  o.seconds.reset();
  return true;
}

void SessionReplay::Restore() const {
  for (const auto& [key, value] : recording_.prefs) {
    // The recorded type picks the setter, so an int is not restored as a float or text.
    if (const int* i = std::get_if<int>(&value))
      platform::PlayerPrefs::SetInt(key, *i);
    else if (const float* f = std::get_if<float>(&value))
      platform::PlayerPrefs::SetFloat(key, *f);
    else
      platform::PlayerPrefs::SetString(key, std::get<std::string>(value));
  }
  platform::PlayerPrefs::Save();
  if (recording_.utcStart) platform::SetUtcClockStart(*recording_.utcStart);
}

std::unique_ptr<engine::InputBackend> SessionReplay::Input() const { return std::make_unique<ReplayInput>(recording_); }

double SessionReplay::BeginFrame(int64_t frame) const {
  if (frame < 1 || frame > frames()) return 0.0;
  const Recording::Frame& f = recording_.frames[static_cast<size_t>(frame - 1)];
  // This size holds from the frame's start; Poll may set another one when the input is sampled.
  if (f.screenBefore) engine::Screen::SetResolution(f.screenBefore->width, f.screenBefore->height);
  return f.step;
}

}  // namespace app
