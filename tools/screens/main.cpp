// maw-screens --lang CODE --out DIR [--debug-out DIR] [--assets DIR] [--window WxH] [--report FILE]
//   Draws every classic screen and state in one language into DIR/<state>.png (make screens).
// maw-screens --lang CODE --shot FILE --scene NAME [--seconds S] [--script FILE] [--open-panel NAME[@LAYER]]...
//             [--seed N] [--date "yyyy/MM/dd HH:mm:ss"] [--assets DIR] [--window WxH] [--report FILE]
//             [--measure FRAMES] [--classic-save new|tour]
//   One picture of a scene after S seconds, as `maw --screenshot` takes it (the City screens); with --measure,
//   then the mean and worst CPU time of that many more frames and the draw calls they submitted. A shot starts
//   from a new player's saves unless --classic-save tour gives it the classic tour's (a player on level 4).
// Each picture is checked for texts that leave their box or the screen and, in English, for Chinese texts
// (ShotChecks.h); the findings go to the report file (printed without one) and are counted on the last line.
// Needs a display or Xvfb; exits 77 (with the reason) when it can make neither, 2 on bad options, 1 when a
// picture fails.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>

#include "ClassicTour.h"
#include "SceneShot.h"
#include "ShotChecks.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "platform/LocalClock.h"
#include "platform/PlayerPrefs.h"
#include "render/DesktopPlayer.h"
#include "render/VirtualDisplay.h"

namespace {

constexpr int kNoDisplay = 77;

struct Args {
  std::string lang = "zh-CN";
  std::string out, debugOut;
  std::string assets;
  std::string report;
  int width = 540, height = 960;
  uint64_t seed = 7;
  std::string date;
  bool tourSave = false;
  screens::SceneShotPlan shot;
};

bool ParseValue(const std::string& k, const std::string& v, Args& a, std::string& error) {
  if (k == "--lang") {
    a.lang = v;
  } else if (k == "--out") {
    a.out = v;
  } else if (k == "--debug-out") {
    a.debugOut = v;
  } else if (k == "--assets") {
    a.assets = v;
  } else if (k == "--report") {
    a.report = v;
  } else if (k == "--shot") {
    a.shot.picture = v;
  } else if (k == "--scene") {
    a.shot.scene = v;
  } else if (k == "--script") {
    a.shot.script = v;
  } else if (k == "--date") {
    a.date = v;
    if (!platform::ParseDateTime(v)) error = "--date: expected \"yyyy/MM/dd HH:mm:ss\", got '" + v + "'";
  } else if (k == "--seconds") {
    char* end = nullptr;
    a.shot.seconds = std::strtod(v.c_str(), &end);
    if (end == v.c_str() || *end || a.shot.seconds <= 0) error = "--seconds: expected a positive number, got '" + v + "'";
  } else if (k == "--classic-save") {
    if (v != "tour" && v != "new") error = "--classic-save: expected tour or new, got '" + v + "'";
    a.tourSave = v == "tour";
  } else if (k == "--measure") {
    a.shot.measureFrames = std::atoi(v.c_str());
    if (a.shot.measureFrames <= 0) error = "--measure: expected a number of frames, got '" + v + "'";
  } else if (k == "--seed") {
    char* end = nullptr;
    a.seed = std::strtoull(v.c_str(), &end, 10);
    if (end == v.c_str() || *end) error = "--seed: expected a whole number, got '" + v + "'";
  } else if (k == "--open-panel") {
    size_t at = v.find('@');
    a.shot.panels.push_back({v.substr(0, at), at == std::string::npos ? "" : v.substr(at + 1)});
  } else if (k == "--window") {
    if (std::sscanf(v.c_str(), "%dx%d", &a.width, &a.height) != 2 || a.width <= 0 || a.height <= 0)
      error = "--window: expected WxH, got '" + v + "'";
  } else {
    error = "unknown option " + k;
  }
  return error.empty();
}

bool Parse(int argc, char** argv, Args& a, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string k = argv[i];
    if (i + 1 >= argc) {
      error = k + " needs a value";
      return false;
    }
    if (!ParseValue(k, argv[++i], a, error)) return false;
  }
  if (a.shot.picture.empty() && a.out.empty()) error = "--out DIR or --shot FILE is needed";
  if (!a.shot.picture.empty() && a.shot.scene.empty()) error = "--shot needs --scene NAME";
  if (error.empty() && !a.shot.picture.empty()) screens::CheckPanels(a.shot, error);
  return error.empty();
}

// A data folder of its own, gone with the run, so the tour never touches a player's saves.
struct ScratchDir {
  std::filesystem::path path;
  ScratchDir() {
    std::random_device rd;
    path = std::filesystem::temp_directory_path() / ("maw-screens-" + std::to_string(rd()));
    std::filesystem::create_directories(path);
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

bool Run(engine::Engine& eng, render::DesktopPlayer& player, const Args& a, screens::ShotChecks& checks,
         std::string& error) {
  if (!a.shot.picture.empty()) return screens::TakeSceneShot(eng, player, a.shot, checks, error);
  engine::SceneManager::LoadSceneNow("sceneMain");
  std::string debugOut = a.debugOut.empty() ? (std::filesystem::path(a.out) / "debug").string() : a.debugOut;
  screens::ClassicTour tour(eng, player, a.out, debugOut, checks);
  if (!tour.Run(error)) return false;
  std::cout << "maw-screens: " << tour.written().size() << " pictures\n";
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Args a;
  std::string error;
  if (!Parse(argc, argv, a, error)) {
    std::cerr << "maw-screens: " << error << "\n";
    return 2;
  }
  render::VirtualDisplay display;
  if (!render::DesktopPlayer::DisplayAvailable() && !display.Ensure(error)) {
    std::cerr << "maw-screens: no display: " << error << "\n";
    return kNoDisplay;
  }
  engine::Debug::SetThreshold(engine::LogLevel::Error);
  ScratchDir data;
  engine::EngineConfig cfg;
  cfg.assetsDir = a.assets;
  cfg.dataDir = data.path.string();
  cfg.language = engine::Application::ParseLanguage(a.lang);
  cfg.seed = a.seed;
  cfg.headless = false;
  engine::Engine eng(cfg);
  platform::PlayerPrefs::Open(cfg.dataDir);
  if (a.shot.picture.empty() || a.tourSave)
    platform::PlayerPrefs::SetString("_SaveKey", screens::ClassicTour::StartRecord());
  if (!a.date.empty()) platform::SetLocalClockStart(*platform::ParseDateTime(a.date));
  if (!screens::PrepareInput(eng, a.shot, error)) {
    std::cerr << "maw-screens: " << error << "\n";
    return 2;
  }
  render::WindowOptions window;
  window.width = a.width;
  window.height = a.height;
  window.hidden = true;
  window.audio = false;
  render::DesktopPlayer player;
  if (!player.Open(window, error)) {
    std::cerr << "maw-screens: " << error << "\n";
    return kNoDisplay;
  }
  player.Attach(eng);
  player.SetPaced(false);

  screens::ShotChecks checks(a.report, engine::Application::ParseLanguage(a.lang) == engine::SystemLanguage::English);
  bool ok = Run(eng, player, a, checks, error);
  player.Close();
  platform::PlayerPrefs::Close();
  platform::ResetLocalClock();
  if (!ok) {
    std::cerr << "maw-screens: " << error << "\n";
    return 1;
  }
  std::cout << "maw-screens: " << (a.shot.picture.empty() ? a.out : a.shot.picture) << ": text overflow "
            << checks.misfits() << ", untranslated " << checks.untranslated() << "\n";
  return 0;
}
