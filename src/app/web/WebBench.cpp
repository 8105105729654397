#include "app/web/WebBench.h"

#include <emscripten.h>

#include <cstdio>
#include <memory>

#include "app/web/PagePrefetch.h"
#include "city/path/PathCtrl.h"
#include "city/path/PathMgr.h"
#include "city/ui/UIMgr.h"
#include "city/ui/UIName.h"
#include "city_foundation/Common.h"
#include "city_foundation/EventCenter.h"
#include "city_foundation/EventName.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/math/Vector2.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "platform/PlayerPrefs.h"
#include "resources/ABPageMgr.h"

namespace app {

namespace {
constexpr double kFrame = 1.0 / 60.0;
constexpr int kSimulatedSeconds = 60;

// The player's hole turns a quarter every two seconds, and comes back at once when swallowed.
void Drive(engine::Engine& eng, int frame) {
  if (frame % 120 == 0) {
    static const engine::Vector2 dirs[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    City::EventCenter::Inst().EventTrigger(City::EventName::CheckDir, dirs[(frame / 120) % 4]);
  }
  if (City::UIMgr::Inst().GetUI(City::UIName::GameLoseUI)) {
    City::EventCenter::Inst().EventTrigger(City::EventName::Revive);
    City::UIMgr::Inst().HideUI(City::UIName::GameLoseUI);
  }
  eng.Frame(kFrame);
}

// Booted, started and counted down; every path spawns its walkers at once.
void StartFullMatch(engine::Engine& eng) {
  engine::SceneManager::LoadSceneNow("cityScenesMain");
  for (int i = 0; i < 3; ++i) eng.Frame(kFrame);
  if (auto* menu = City::UIMgr::Inst().GetUI(City::UIName::MainUI))
    menu->GetControl<engine::Button>("StartBtn")->Press();
  for (int i = 0; i < 600 && !City::Common::Inst().isGame; ++i) eng.Frame(kFrame);
  for (City::PathCtrl* path : engine::Object::FindObjects<City::PathCtrl>()) {
    while (path->charaCount < path->charaNum) {
      City::PathMgr::Inst()->CreateChara(path->posList, 1, path);
      path->AddCount();
    }
  }
}

void RunCityMatch() {
  engine::Debug::SetConsoleEnabled(false);
  engine::ResetProcessState();
  classic::ABPageMgr::SetUseWebSetup(false);
  engine::EngineConfig cfg;
  cfg.dataDir = "/tmp/maw-bench";
  auto eng = std::make_unique<engine::Engine>(cfg);
  platform::PlayerPrefs::Open(cfg.dataDir);
  StartFullMatch(*eng);
  const double start = emscripten_get_now();
  for (int frame = 0; frame < kSimulatedSeconds * 60; ++frame) Drive(*eng, frame);
  const double wallSeconds = (emscripten_get_now() - start) / 1000.0;
  engine::Debug::SetConsoleEnabled(true);
  std::printf("bench city: %.1f simulated seconds per wall second\n", kSimulatedSeconds / wallSeconds);
  std::fflush(stdout);
  platform::PlayerPrefs::Close();
  eng.reset();
  emscripten_force_exit(0);
}
}  // namespace

bool WebBench::Requested(const std::string& query) { return query.find("bench=") != std::string::npos; }

int WebBench::Run(const std::string& query) {
  if (query.find("bench=city") == std::string::npos) {
    std::fprintf(stderr, "maw: bench: the page knows only ?bench=city\n");
    emscripten_force_exit(2);
    return 2;
  }
  // The pages first, as for any run that starts in the City; the program stays alive meanwhile.
  const std::string pages = engine::EngineConfig::DefaultStreamingAssetsDir();
  PagePrefetch::Start(classic::ABPageMgr::CdnHost() + classic::ABPageMgr::kWebPagesPath, pages,
                      [](const std::string& error) {
                        if (!error.empty()) {
                          std::fprintf(stderr, "maw: %s\n", error.c_str());
                          emscripten_force_exit(3);
                          return;
                        }
                        RunCityMatch();
                      });
  emscripten_exit_with_live_runtime();
  return 0;
}

}  // namespace app
