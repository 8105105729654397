// The classic mode's own figures: a whole Level12 run (play, camera swing, over stage, result screen) as
// simulated seconds per wall second, and one frame of the hole capturing on Level12.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <ctime>
#include <string>

#include <unistd.h>

#include "classic/Common.h"
#include "classic/GameRootCtrl.h"
#include "classic/HoleAutopilot.h"
#include "classic/PlayerControler.h"
#include "classic_ui/UIMgr.h"
#include "classic_ui/UI_ctrl.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/resources/AssetBundle.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "foundation/EventMgr.h"
#include "foundation/EventName.h"
#include "foundation/GameConfigDataBase.h"
#include "foundation/GameLocalMgr.h"
#include "platform/PlayerPrefs.h"

namespace {

using classic::Common;
using classic::EventMgr;
using classic::EventName;
using classic::GameLocalMgr;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kLevel = 12;

// Steers the hole as the autoplay bot does and lets the game's own timing carry the run on: the in-level
// screen's "runCamera" 2 s after "gameOver", the first touch of the over stage.
class Pilot : public engine::Component {
 public:
  classic::GameRootCtrl* root = nullptr;
  classic::HoleAutopilot autopilot;
  double gameOverAt = -1, stageAt = -1;
  bool pressed = false;

 protected:
  void Update() override {
    Common& c = Common::Instance();
    float t = engine::Time::time();
    if (c._isGame && root) c._joystickPos = autopilot.Direction(*root);
    if (gameOverAt >= 0 && t - gameOverAt >= 2.0) {
      gameOverAt = -1;
      EventMgr::Instance()->Emit(EventName::runCamera);
    }
    if (stageAt >= 0 && !pressed && t - stageAt >= 0.5) {
      pressed = true;
      engine::InputEvent e;
      e.kind = engine::InputEvent::Kind::PointerDown;
      e.position = {540, 960};
      engine::Engine::current().input().Push(e);
    }
  }
};

// The classic level root on Level12 with the services it talks to, as the menu leaves it.
class ClassicField {
 public:
  ClassicField() {
    engine::Debug::SetConsoleEnabled(false);
    dir_ = std::filesystem::temp_directory_path() / ("maw-classic-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    platform::PlayerPrefs::Open(dir_.string());
    GameLocalMgr::Instance().SetOutLevel(kLevel);
    GameLocalMgr::Instance().SetIsNewPlayer(false);
    engine::GameObject::Create("Canvas", true)->AddComponent<engine::Canvas>();
    classic::UIMgr::Instance()->init();
    engine::GameObject* go = engine::Object::Instantiate(engine::Resources::Load<engine::Template>("Prefabs/GameRoot"));
    root = static_cast<classic::GameRootCtrl*>(go->AddComponent("GameRootCtrl"));
    pilot = engine::GameObject::Create("Pilot")->AddComponent<Pilot>();
    pilot->root = root;
    auto mark = [this](double& at) {
      return classic::event_handler::FromFunction([&at](const std::string&, const std::any&) { at = engine::Time::time(); });
    };
    EventMgr::Instance()->AddListener(EventName::gameOver, mark(pilot->gameOverAt));
    EventMgr::Instance()->AddListener(EventName::overGameStart, mark(pilot->stageAt));
    engine_.Frame(kFrame);
  }
  ~ClassicField() {
    platform::PlayerPrefs::Close();
    engine::ResetProcessState();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // A new run on the same level, started as the menu and the in-level screen start it.
  void StartRun() {
    GameLocalMgr& save = GameLocalMgr::Instance();
    save.SetOutLevel(kLevel);
    save.SetCurLevelModel(0);
    save.SetGameOverScore(0);
    Common& c = Common::Instance();
    c.initMessage();
    c._gameTimer = 20;
    c._bodySize = 1;
    EventMgr::Instance()->Emit(EventName::overGameEnd);  // the result screen's close: a fresh layout
    classic::UIMgr::Instance()->RemoveAllViews();
    pilot->pressed = false;
    pilot->stageAt = pilot->gameOverAt = -1;
    engine::InputEvent up;
    up.kind = engine::InputEvent::Kind::PointerUp;
    engine_.input().Push(up);
    c._isGame = true;
  }
  bool ResultShown() const {
    auto* win = classic::UIMgr::Instance()->GetViewByName("UI_GameWin");
    return win && win->gameObject()->activeInHierarchy();
  }

  engine::Engine& engine() { return engine_; }
  classic::GameRootCtrl* root = nullptr;
  Pilot* pilot = nullptr;

 private:
  engine::Engine engine_;
  std::filesystem::path dir_;
};

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A whole Level12 run, from the first frame of play to the result screen. sim_x_realtime: simulated seconds per
// wall second (goal: 500 or more); sim_x_cputime the same per second of this process's CPU time, which a busy
// machine does not drag down.
void BM_ClassicRun(benchmark::State& state) {
  ClassicField field;
  double simulated = 0, wall = 0, cpu = 0;
  int swallowed = 0;
  for (auto _ : state) {
    field.StartRun();
    auto start = std::chrono::steady_clock::now();
    double cpuStart = CpuSeconds();
    int frames = 0;
    while (!field.ResultShown() && frames < 60 * 120) {
      field.engine().Frame(kFrame);
      ++frames;
    }
    cpu += CpuSeconds() - cpuStart;
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    simulated += frames * kFrame;
    swallowed += Common::Instance()._levelCurChild;
  }
  state.counters["sim_x_realtime"] = wall > 0 ? simulated / wall : 0;
  state.counters["sim_x_cputime"] = cpu > 0 ? simulated / cpu : 0;
  state.counters["sim_s_per_run"] = simulated / static_cast<double>(state.iterations());
  state.counters["swallowed_per_run"] = swallowed / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ClassicRun)->Unit(benchmark::kMillisecond)->Iterations(5);

// One frame on Level12 while a grown hole with the magnet roams the field capturing and pulling: the capture
// query, the pull of the captured bodies, the physics steps and the swallows. The layout is rebuilt when half
// of it is gone, outside the timing.
void BM_ClassicCaptureFrame(benchmark::State& state) {
  ClassicField field;
  field.StartRun();
  Common& c = Common::Instance();
  for (auto _ : state) {
    if (c._levelCurChild > c._levelMaxChild / 2 || !c._isGame) {
      state.PauseTiming();
      field.StartRun();
      state.ResumeTiming();
    }
    c._gameTimer = 20;
    c._bodySize = 6;
    c._isMagnet = true;
    field.engine().Frame(kFrame);
  }
  state.counters["victims"] = static_cast<double>(field.root->_playerControler->victims.size());
}
BENCHMARK(BM_ClassicCaptureFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
