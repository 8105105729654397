// The City screens on the real content: opening and closing the skins store (twelve items) and the sign-in
// screen (seven days), and one HUD refresh of the ranking rows (what every swallow costs the HUD). The match
// with the HUD open is measured by the City match benchmark (BM_CityMatch).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "city/ui/UIMgr.h"
#include "city/ui/UIName.h"
#include "city_ui/GamingUI.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/scene/SceneManager.h"
#include "foundation/ProcedureManager.h"
#include "platform/PlayerPrefs.h"

namespace {

namespace fs = std::filesystem;
constexpr double kFrame = 1.0 / 60.0;

// An engine on the real content with fresh City services and the City scene booted (the menu over a level).
class CityWorld {
 public:
  CityWorld() : data_((fs::temp_directory_path() / ("maw-city-ui-bench-" + std::to_string(getpid()))).string()) {
    engine::Debug::SetConsoleEnabled(false);
    engine::ResetProcessState();
    fs::create_directories(data_);
    engine::EngineConfig cfg;
    cfg.dataDir = data_;
    engine_ = std::make_unique<engine::Engine>(cfg);
    platform::PlayerPrefs::Open(data_);
    engine::SceneManager::LoadSceneNow("cityScenesMain");
    for (int i = 0; i < 3; ++i) Frame();
  }
  ~CityWorld() {
    classic::ProcedureManager::ResetForTests();
    engine_.reset();
    platform::PlayerPrefs::Close();
    engine::ResetProcessState();
    fs::remove_all(data_);
  }
  void Frame() { engine_->Frame(kFrame); }

 private:
  std::string data_;
  std::unique_ptr<engine::Engine> engine_;
};

// A screen shown and hidden again, with the frame that destroys it.
void OpenAndClose(benchmark::State& state, const char* name) {
  CityWorld world;
  City::UIMgr::Inst().HideAllUI();
  world.Frame();
  for (auto _ : state) {
    benchmark::DoNotOptimize(City::UIMgr::Inst().ShowUI(name, City::UI_Layer::Bot));
    City::UIMgr::Inst().HideUI(name);
    world.Frame();
  }
}
void BM_HoleUIOpenClose(benchmark::State& state) { OpenAndClose(state, City::UIName::HoleUI); }
void BM_SignInUIOpenClose(benchmark::State& state) { OpenAndClose(state, City::UIName::SignInUI); }
BENCHMARK(BM_HoleUIOpenClose)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SignInUIOpenClose)->Unit(benchmark::kMicrosecond);

// What every swallow costs the HUD: the ranking sorted and the rows and counters written.
void BM_GamingUIRefresh(benchmark::State& state) {
  CityWorld world;
  City::UIMgr::Inst().HideAllUI();
  auto* hud = City::UIMgr::Inst().ShowUI<City::GamingUI>(City::UIName::GamingUI, City::UI_Layer::Mid);
  world.Frame();
  for (auto _ : state) hud->Refresh();
}
BENCHMARK(BM_GamingUIRefresh)->Unit(benchmark::kMicrosecond);

}  // namespace
