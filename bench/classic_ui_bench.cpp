// The classic screens on the game's content: how long each takes to be created (template copy, element index,
// texts, wiring, its first refresh) and removed, a menu frame with the level behind it, and whole headless
// loops from the menu back to the menu (run, banner, stage, result, payout) against real time.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "classic/Common.h"
#include "classic/GameRootCtrl.h"
#include "classic_boot/GameLanch.h"
#include "classic_ui/UIMgr.h"
#include "classic_ui/UI_GameWin_Ctrl.h"
#include "classic_ui/UI_Game_Ctrl.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "foundation/EventMgr.h"
#include "foundation/EventName.h"
#include "foundation/GameLocalMgr.h"
#include "foundation/ProcedureManager.h"
#include "foundation/SaveData.h"
#include "platform/PlayerPrefs.h"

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

// One finger on the screens, decided frame by frame from what they show: a press on the field at the menu, a
// hold at the middle in the over stage or on the first item button in the boss stage, the result screen's close.
// Returns true when the menu is back after a result.
class Finger {
 public:
  bool Frame(engine::Engine& e) {
    classic::UIMgr* ui = classic::UIMgr::Instance();
    auto shown = [ui](const char* n) {
      classic::UI_ctrl* s = ui->GetViewByName(n);
      return s && s->gameObject()->activeInHierarchy() ? s : nullptr;
    };
    if (lift_) Send(e, engine::InputEvent::Kind::PointerUp, at_), lift_ = false;
    if (shown("UI_Main") && state_ != kIdle) {
      bool back = state_ == kPaid;
      state_ = kIdle;
      return back;
    }
    if (state_ == kIdle && shown("UI_Main") && engine::Time::time() - menuAt_ > 0.5) {
      Tap(e, {540, 960});
      state_ = kRunning;
    } else if (state_ == kIdle && !shown("UI_Main")) {
      menuAt_ = engine::Time::time();
    }
    auto* hud = dynamic_cast<classic::UI_Game_Ctrl*>(shown("UI_Game"));
    if (state_ == kRunning && hud && hud->Root_Eat && hud->Root_Eat->activeSelf()) {
      bool boss = engine::Object::FindObject<classic::GameRootCtrl>()->_bossRoot->gameObject()->activeSelf();
      engine::Vector3 p = boss ? ui->uicamera->WorldToScreenPoint(hud->Eats.front()->transform()->position())
                               : engine::Vector3(540, 960, 0);
      Send(e, engine::InputEvent::Kind::PointerDown, at_ = {p.x, p.y});
      state_ = kStage;
    }
    if (state_ == kStage && shown("UI_GameWin")) {
      Send(e, engine::InputEvent::Kind::PointerUp, at_);
      state_ = kResults;
      resultsAt_ = engine::Time::time();
    }
    if (state_ == kResults && engine::Time::time() - resultsAt_ > 0.5) {
      shown("UI_GameWin")->ViewComponent<engine::Button>("Root_Get/Btn_Close")->Press();
      state_ = kPaid;
    }
    return false;
  }

 private:
  enum State { kIdle, kRunning, kStage, kResults, kPaid };
  static void Send(engine::Engine& e, engine::InputEvent::Kind kind, engine::Vector2 at) {
    engine::InputEvent ev;
    ev.kind = kind;
    ev.position = at;
    e.input().Push(ev);
  }
  void Tap(engine::Engine& e, engine::Vector2 at) {
    Send(e, engine::InputEvent::Kind::PointerDown, at_ = at);
    lift_ = true;
  }
  State state_ = kIdle;
  engine::Vector2 at_;
  bool lift_ = false;
  double menuAt_ = 0, resultsAt_ = 0;
};

void BM_ClassicMenuToMenu(benchmark::State& state) {
  ClassicWorld& w = ClassicWorld::Get();
  // A clean menu over a fresh layout, whatever the benchmarks before left.
  classic::Common::Instance()._isGame = false;
  classic::UIMgr::Instance()->RemoveAllViews();
  w.Frame();
  classic::UIMgr::Instance()->ShowUIView("UI_Main");
  classic::EventMgr::Instance()->Emit(classic::EventName::gameRestarte);
  w.Frame();
  Finger finger;
  double gameSeconds = 0;
  for (auto _ : state) {
    double start = engine::Time::time();
    for (int frame = 0; frame < 60 * 300; ++frame) {
      bool back = finger.Frame(w.engine());
      w.Frame();
      if (back) break;
    }
    gameSeconds += engine::Time::time() - start;
  }
  // Game seconds played per second of the benchmark's own time: how much faster than real time the loop runs.
  state.counters["x_real_time"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
  state.counters["game_s_per_loop"] = gameSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ClassicMenuToMenu)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
