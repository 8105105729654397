// maw-screens --lang CODE --out DIR [--assets DIR] [--window WxH]
// Draws every classic screen and state in one language into DIR/<state>.png (make screens). Needs a display or
// Xvfb; exits 77 (with the reason) when it can make neither, 2 on bad options, 1 when a picture fails.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>

#include "ClassicTour.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "platform/PlayerPrefs.h"
#include "render/DesktopPlayer.h"
#include "render/VirtualDisplay.h"

namespace {

constexpr int kNoDisplay = 77;

struct Args {
  std::string lang = "zh-CN";
  std::string out;
  std::string assets;
  int width = 540, height = 960;
};

bool Parse(int argc, char** argv, Args& a, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string k = argv[i];
    if (i + 1 >= argc) {
      error = k + " needs a value";
      return false;
    }
    std::string v = argv[++i];
    if (k == "--lang") {
      a.lang = v;
    } else if (k == "--out") {
      a.out = v;
    } else if (k == "--assets") {
      a.assets = v;
    } else if (k == "--window") {
      if (std::sscanf(v.c_str(), "%dx%d", &a.width, &a.height) != 2 || a.width <= 0 || a.height <= 0) {
        error = "--window: expected WxH, got '" + v + "'";
        return false;
      }
    } else {
      error = "unknown option " + k;
      return false;
    }
  }
  if (a.out.empty()) error = "--out DIR is needed";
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
  engine::Debug::SetThreshold(engine::LogLevel::Warning);
  ScratchDir data;
  engine::EngineConfig cfg;
  cfg.assetsDir = a.assets;
  cfg.dataDir = data.path.string();
  cfg.language = engine::Application::ParseLanguage(a.lang);
  cfg.headless = false;
  engine::Engine eng(cfg);
  platform::PlayerPrefs::Open(cfg.dataDir);
  platform::PlayerPrefs::SetString("_SaveKey", screens::ClassicTour::StartRecord());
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

  engine::SceneManager::LoadSceneNow("sceneMain");
  screens::ClassicTour tour(eng, player, a.out);
  bool ok = tour.Run(error);
  player.Close();
  platform::PlayerPrefs::Close();
  if (!ok) {
    std::cerr << "maw-screens: " << error << "\n";
    return 1;
  }
  std::cout << "maw-screens: " << tour.written().size() << " pictures in " << a.out << "\n";
  return 0;
}
