#include "app/Session.h"

#include <cmath>
#include <filesystem>
#include <iostream>

#include "app/SessionHooks.h"
#include "app/TreeDump.h"
#include "engine/core/EventTrace.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/SceneManager.h"
#include "platform/DataDir.h"
#include "platform/LocalClock.h"
#include "platform/PlayerPrefs.h"

namespace app {

Session::Session(Options options) : options_(std::move(options)) {}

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
  if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 9.0e15) return static_cast<int64_t>(v);
  // A double that is no float already reads back as itself.
  if (static_cast<double>(static_cast<float>(v)) != v) return v;
  return engine::detail::ShortestFloat(static_cast<float>(v));
}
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
  events_.open(options_.events, std::ios::binary | std::ios::trunc);
  if (!events_) {
    error = "cannot write the event log '" + options_.events + "'";
    return false;
  }
  engine::EventTrace::SetSink([this](const std::string& bus, const std::string& event, const nlohmann::json& payload) {
    nlohmann::json shown = payload;
    ShortenNumbers(shown);
    nlohmann::json line = {{"frame", engine::Time::frameCount()}, {"time", Shortest(engine::Time::time())},
                           {"bus", bus}, {"event", event}, {"payload", std::move(shown)}};
    events_ << line.dump() << '\n';
    events_.flush();
  });
  return true;
}

bool Session::Start(std::string& error, int& exitCode) {
  exitCode = kExitBadFile;
  engine::Debug::SetThreshold(options_.logLevel);
  if (!options_.replay.empty()) {
    replay_ = std::make_unique<SessionReplay>();
    if (!replay_->Load(options_, error, exitCode)) return false;
    exitCode = kExitBadFile;
  }
  std::string dataDir = options_.dataDir.empty() ? platform::DefaultDataDir() : options_.dataDir;
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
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
  if (!cfg.assetsDir.empty() && !std::filesystem::is_directory(cfg.assetsDir)) {
    error = "--assets: '" + cfg.assetsDir + "' is not a folder";
    return false;
  }
  engine_ = std::make_unique<engine::Engine>(cfg);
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
  std::string scene = options_.scene;
  if (scene.empty() && bot_) scene = bot_->scene();
  if (scene.empty()) scene = engine::SceneManager::SceneNameByBuildIndex(0);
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
  exitCode = kExitOk;
  return true;
}

void Session::Frame(double seconds) {
  const int64_t frame = engine_->time().frameCount + 1;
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
  if (options_.seconds) return static_cast<int64_t>(*options_.seconds * options_.fps + 0.5);
  return 0;
}

bool Session::finished() const {
  if (engine_->quitRequested) return true;
  if (bot_ && bot_->done()) return true;
  int64_t limit = frameLimit();
  return limit > 0 && frames_ >= limit;
}

bool Session::Finish(std::string& error) {
  if (recorder_) recorder_->End(frames_);
  if (bot_) bot_->Finish(*engine_);
  for (const SessionHook* hook : SessionHooks::all()) {
    if (hook->finish) hook->finish();
  }
  if (!options_.dumpTree.empty()) {
    std::ofstream out(options_.dumpTree, std::ios::binary | std::ios::trunc);
    if (!out) {
      error = "cannot write the tree dump '" + options_.dumpTree + "'";
      return false;
    }
    out << DumpTree().dump(1) << '\n';
  }
  if (!platform::PlayerPrefs::Save()) engine::Debug::LogWarning("The preferences could not be saved");
  return true;
}

}  // namespace app
