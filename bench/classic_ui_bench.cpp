// The classic screens on the game's content: how long each takes to be created (template copy, element index,
// texts, wiring, its first refresh) and removed, and a menu frame with the level behind it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "classic/Common.h"
#include "classic_ui/UIMgr.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "platform/PlayerPrefs.h"
#include "shell/GameLanch.h"
#include "shell/GameLocalMgr.h"
#include "shell/ProcedureManager.h"
#include "shell/SaveData.h"

namespace {

// One booted "sceneMain" at its menu, shared by the benchmarks of this file.
class ClassicWorld {
 public:
  static ClassicWorld& Get() {
    static ClassicWorld w;
    return w;
  }
  engine::Engine& engine() { return *engine_; }
  void Frame() { engine_->Frame(1.0 / 60); }

 private:
  ClassicWorld() {
    engine::Debug::SetThreshold(engine::LogLevel::Error);
    std::random_device rd;
    data_ = std::filesystem::temp_directory_path() / ("maw-classic-bench-" + std::to_string(rd()));
    std::filesystem::create_directories(data_);
    engine::EngineConfig cfg;
    cfg.dataDir = data_.string();
    engine_ = std::make_unique<engine::Engine>(cfg);
    platform::PlayerPrefs::Open(cfg.dataDir);
    classic::SaveData s;
    s.SetDefult();
    s.IsNewPlayer = false;
    s.Coin = 500;
    s.OutLevel = 3;
    s.preFinishTipDay = "2099/01/01 00:00:00";
    platform::PlayerPrefs::SetString("_SaveKey", classic::SaveData::GetJson(s));
    engine::SceneManager::LoadSceneNow("sceneMain");
    for (int i = 0; i < 600 && classic::GameLanch::GetInstance()->curProcedure() != "Procedure_Meun"; ++i) Frame();
    Frame();
  }
  ~ClassicWorld() {
    classic::ProcedureManager::ResetForTests();
    engine_.reset();
    platform::PlayerPrefs::Close();
    std::error_code ec;
    std::filesystem::remove_all(data_, ec);
  }
  std::filesystem::path data_;
  std::unique_ptr<engine::Engine> engine_;
};

// Creating one screen over the menu (its first frame included) and removing it again.
void BM_ClassicScreenCreate(benchmark::State& state, const char* name) {
  ClassicWorld& w = ClassicWorld::Get();
  classic::UIMgr* ui = classic::UIMgr::Instance();
  for (auto _ : state) {
    benchmark::DoNotOptimize(ui->ShowUIView(name));
    w.Frame();
    ui->RemoveUIView(name);
    w.Frame();
  }
  state.SetLabel(std::string(name) + ", with its first frame and the removal frame");
}
BENCHMARK_CAPTURE(BM_ClassicScreenCreate, Main, "UI_Main")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ClassicScreenCreate, Game, "UI_Game")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ClassicScreenCreate, GameWin, "UI_GameWin")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ClassicScreenCreate, Shop, "UI_Shop")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ClassicScreenCreate, Set, "UI_Set")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ClassicScreenCreate, Gulpvale, "UI_Gulpvale")->Unit(benchmark::kMicrosecond);

// A frame of the menu over the level: the screen's per-frame work, its tweens, the level and the hole.
void BM_ClassicMenuFrame(benchmark::State& state) {
  ClassicWorld& w = ClassicWorld::Get();
  classic::UIMgr* ui = classic::UIMgr::Instance();
  if (!ui->GetViewByName("UI_Main")) ui->ShowUIView("UI_Main");
  for (auto _ : state) w.Frame();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ClassicMenuFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
