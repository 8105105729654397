/*
 * Carries one run from its Options to its result. Start calls Prepare, which sets up the engine,
 * tables, recorder or replay, preferences, event log, input, bot and hooks, and then loads the
 * first scene. After that the caller runs Frame until finished() is true or its own limit is
 * reached, and calls Finish once to close the outputs and collect the first error. Frame, finished
 * and Finish use engine_ and so need a successful Prepare.
 */
#include "app/Session.h"

#include <cmath>
#include <filesystem>
#include <iostream>

#include "app/SessionHooks.h"
#include "app/TreeDump.h"
#include "city_foundation/data/ConfigRecords.h"
#include "engine/core/EventTrace.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/SceneManager.h"
#include "foundation/ConfigRecords.h"
#include "foundation/CsvReaderByString.h"
#include "foundation/GameConfigDataBase.h"
#include "platform/DataDir.h"
#include "platform/LocalClock.h"
#include "platform/PlayerPrefs.h"

namespace app {

Session::Session(Options options) : options_(std::move(options)) {}

// The sink goes first because it holds this and writes to events_, so nothing emitted while the
// engine is torn down can reach it. The engine goes before the preferences are closed, so they are
// still open during its teardown.
Session::~Session() {
  engine::EventTrace::SetSink(nullptr);
  engine_.reset();
  platform::ResetLocalClock();
  platform::PlayerPrefs::Close();
}

namespace {
// Numbers of the event log in their shortest form: whole numbers without a fraction ("10", not "10.0") and
// floats as the shortest decimal that reads back as the same float ("54.78", not "54.77999877929688").
nlohmann::json Shortest(double v) {
  // The bound lies just under 2^53 (about 9.007e15), up to which a double holds every whole number
  // exactly, and it keeps the cast well inside int64.
  if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 9.0e15) return static_cast<int64_t>(v);
  // A double that is no float already reads back as itself.
  if (static_cast<double>(static_cast<float>(v)) != v) return v;
  return engine::detail::ShortestFloat(static_cast<float>(v));
}
// Walks arrays and objects in place, at any depth; integers, strings and booleans stay as they
// are.
void ShortenNumbers(nlohmann::json& j) {
  if (j.is_number_float()) {
    j = Shortest(j.get<double>());
  } else if (j.is_structured()) {
    for (auto& item : j) ShortenNumbers(item);
  }
}
}  // namespace

bool Session::OpenEventLog(std::string& error) {
  if (options_.events.empty()) return true;
  if (!events_.Open(options_.events, "--events")) {
    error = events_.error();
    return false;
  }
  engine::EventTrace::SetSink([this](const std::string& bus, const std::string& event, const nlohmann::json& payload) {
    // The payload is const, so the numbers are shortened in a copy and the sender's value stays
    // intact.
    nlohmann::json shown = payload;
    ShortenNumbers(shown);
    nlohmann::json line = {{"frame", engine::Time::frameCount()}, {"time", Shortest(engine::Time::time())},
                           {"bus", bus}, {"event", event}, {"payload", std::move(shown)}};
    // A failed write is not reported from here: finished() sees events_.failed() and ends the run,
    // and Finish passes on the message.
    events_.Write(line.dump() + '\n');
  });
  return true;
}

bool Session::ReadTables(std::string& error) {
  // Both modes read their tables at their boot and cannot play without them: a damaged one stops the run here,
  // with its name, rather than leaving a game in which nothing happens.
  try {
    classic::ReadEveryTable();
    City::Data::ReadEveryTable();
  } catch (const classic::ConfigError& e) {
    error = e.what();
    return false;
  } catch (const classic::CsvError& e) {
    error = e.what();
    return false;
  }
  return true;
}

bool Session::Start(std::string& error, int& exitCode) {
  if (!Prepare(error, exitCode)) return false;
  // Prepare leaves kExitOk behind, so the code for a scene that cannot be loaded has to be set
  // again.
  exitCode = kExitBadFile;
  if (!LoadStartScene(error)) return false;
  exitCode = kExitOk;
  return true;
}

bool Session::Prepare(std::string& error, int& exitCode) {
  // Set in advance, so a plain return false below means a bad file; the usage errors overwrite it
  // before they return.
  exitCode = kExitBadFile;
  engine::Debug::SetThreshold(options_.logLevel);
  if (!options_.replay.empty()) {
    replay_ = std::make_unique<SessionReplay>();
    if (!replay_->Load(options_, error, exitCode)) return false;
    // Load also receives exitCode and may have changed it, so the default for the steps below is
    // restored.
    exitCode = kExitBadFile;
  }
  std::string dataDir = options_.dataDir.empty() ? platform::DefaultDataDir() : options_.dataDir;
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  // Tests the error code, not the return value, since create_directories also returns false when
  // the folder already exists.
  if (ec) {
    error = "cannot create the data folder '" + dataDir + "': " + ec.message();
    return false;
  }
  engine::EngineConfig cfg;
  cfg.assetsDir = options_.assetsDir;
  cfg.dataDir = dataDir;
  cfg.platform = options_.platform;
  cfg.language = engine::Application::ParseLanguage(options_.lang.empty() ? SystemLanguageCode() : options_.lang);
  cfg.seed = options_.seed;
  cfg.headless = options_.headless;
  // Headless, --window sets the screen size the game sees (default 1080x1920; the desktop player sets it from
  // its window).
  if (options_.windowGiven) {
    cfg.screenWidth = options_.windowWidth;
    cfg.screenHeight = options_.windowHeight;
  }
  // An empty folder name is not an error here; it goes to the engine as it is.
  if (!cfg.assetsDir.empty() && !std::filesystem::is_directory(cfg.assetsDir)) {
    error = "--assets: '" + cfg.assetsDir + "' is not a folder";
    return false;
  }
  engine_ = std::make_unique<engine::Engine>(cfg);
  if (!ReadTables(error)) return false;
  if (!options_.record.empty()) {
    recorder_ = std::make_unique<SessionRecorder>();
    if (!recorder_->Start(options_, dataDir, *engine_, error)) return false;
  }
  platform::PlayerPrefs::Open(dataDir);
  if (replay_) replay_->Restore();
  if (!OpenEventLog(error)) return false;

  if (replay_) engine_->input().SetBackend(replay_->Input());
  if (!options_.script.empty()) {
    try {
      engine_->input().SetBackend(
          std::make_unique<engine::ScriptedInput>(engine::ScriptedInput::FromFile(options_.script)));
    } catch (const std::exception& e) {
      error = e.what();
      return false;
    }
  }
  if (!options_.autoplay.empty()) {
    BotSettings settings;
    SteeringSkill::Level level = SteeringSkill::Level::Normal;
    SteeringSkill::Parse(options_.skill, level);
    settings.skill = SteeringSkill::For(level);
    settings.seed = options_.seed;
    settings.passes = options_.autoplayPasses;
    bot_ = AutoplayRegistry::Create(options_.autoplay, settings);
    if (!bot_) {
      // Builds the list of known modes, "classic, city" for example, so the message shows what
      // could have been typed.
      std::string known;
      for (auto& m : AutoplayRegistry::modes()) known += (known.empty() ? "" : ", ") + m;
      error = "--autoplay: no bot for '" + options_.autoplay + "'" +
              (known.empty() ? " (this build has none yet)" : " (known: " + known + ")");
      exitCode = kExitUsage;
      return false;
    }
  }
  if (options_.date) platform::SetLocalClockStart(*options_.date);
  for (const SessionHook* hook : SessionHooks::all()) {
    if (hook->start && !hook->start(options_, error)) {
      exitCode = kExitUsage;
      return false;
    }
  }
  exitCode = kExitOk;
  return true;
}

// The scene named by the option wins, then the bot's own, then the first of the build list. The
// bot exists only after Prepare, so an earlier call would miss its choice. The result is empty
// when none of the three gives a name.
std::string Session::startScene() const {
  std::string scene = options_.scene;
  if (scene.empty() && bot_) scene = bot_->scene();
  if (scene.empty()) scene = engine::SceneManager::SceneNameByBuildIndex(0);
  return scene;
}

bool Session::LoadStartScene(std::string& error) {
  std::string scene = startScene();
  if (scene.empty()) {
    error = "no scene given and the build list assets/Scenes/build.json is empty";
    return false;
  }
  try {
    engine::SceneManager::LoadSceneNow(scene);
  } catch (const std::exception& e) {
    error = std::string("cannot load the scene '") + scene + "': " + e.what();
    return false;
  }
  return true;
}

void Session::Frame(double seconds) {
  // The number of the frame about to run: a counter at 0 gives frame 1, matching the recording,
  // which counts from 1.
  const int64_t frame = engine_->time().frameCount + 1;
  // A replay replaces the caller's time step, and this must come before the recorder, so that a
  // recording made during a replay holds the step really used.
  if (replay_) seconds = replay_->BeginFrame(frame);
  if (recorder_) recorder_->BeginFrame(*engine_, frame, seconds);
  for (const SessionHook* hook : SessionHooks::all()) {
    if (hook->beforeFrame) hook->beforeFrame();
  }
  if (bot_) bot_->BeforeFrame(*engine_);
  engine_->Frame(seconds);
  ++frames_;
}

int64_t Session::frameLimit() const {
  if (options_.frames) return *options_.frames;
  // Rounds to the nearest frame: 0.01 s at 60 fps gives 0.6 + 0.5 = 1.1, so 1. ParseSeconds
  // refuses less than half a frame, which would give 0 here, and 0 means no limit.
  if (options_.seconds) return static_cast<int64_t>(*options_.seconds * options_.fps + 0.5);
  return 0;
}

int64_t Session::headlessFrameLimit() const {
  if (int64_t limit = frameLimit(); limit > 0) return limit;
  // Without a limit a headless run gets 10 virtual seconds, or 3600 with a bot: at 60 fps, 600 or
  // 216000 frames.
  return static_cast<int64_t>(options_.fps) * (options_.autoplay.empty() ? 10 : 3600);
}

bool Session::finished() const {
  // A failed event log or recording ends the run early, whatever the frame limit says.
  if (engine_->quitRequested || events_.failed() || (recorder_ && recorder_->failed())) return true;
  if (bot_ && bot_->done()) return true;
  int64_t limit = frameLimit();
  return limit > 0 && frames_ >= limit;
}

// Carries on after a failure, so each output is still closed or written, and keeps only the first
// message.
bool Session::Finish(std::string& error) {
  if (recorder_) recorder_->End(frames_);
  if (bot_) bot_->Finish(*engine_);
  error.clear();
  for (const SessionHook* hook : SessionHooks::all()) {
    std::string hookError;
    // The call stands before the error.empty() test, so every finish hook runs even when an
    // earlier one has failed.
    if (hook->finish && !hook->finish(hookError) && error.empty()) error = hookError;
  }
  // Comes after the bot and the hooks, so events they emit while finishing still reach the log.
  if (!events_.Close() && error.empty()) error = events_.error();
  // End has already closed the recording, so a failure in its last flush is seen here too.
  if (recorder_ && recorder_->failed() && error.empty()) error = recorder_->error();
  std::string dumpError;
  if (!options_.dumpTree.empty() &&
      !OutputFile::WriteAll(options_.dumpTree, "--dump-tree", DumpTree().dump(1) + '\n', dumpError) && error.empty())
    error = dumpError;
  // A failed save is only logged and does not change the result of the run.
  if (!platform::PlayerPrefs::Save()) engine::Debug::LogWarning("The preferences could not be saved");
  return error.empty();
}

}  // namespace app
