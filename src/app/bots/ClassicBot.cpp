#include "app/bots/ClassicBot.h"

#include <cmath>
#include <cstdio>
#include <iostream>
#include <limits>

#include "classic/ButtonOnLongPress.h"
#include "classic/Common.h"
#include "classic/GameRootCtrl.h"
#include "classic/LevelModel.h"
#include "classic/ObstaclesCtrl.h"
#include "classic/PlayerControler.h"
#include "classic_ui/EventMgr.h"
#include "classic_ui/EventName.h"
#include "classic_ui/UIMgr.h"
#include "classic_ui/UI_ctrl.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "shell/GameLanch.h"
#include "shell/GameLocalMgr.h"
#include "shell/SaveData.h"

namespace app {

namespace {
const bool kRegistered = [] {
  AutoplayRegistry::Register("classic", [] { return std::make_unique<ClassicBot>(); });
  return true;
}();

std::string Clock() {
  char buf[32];
  std::snprintf(buf, sizeof(buf), "%6.2fs", engine::Time::time());
  return buf;
}

std::string LayoutName(const classic::GameRootCtrl* root) {
  std::string layout = root && root->_curLevel ? root->_curLevel->name() : "none";
  if (size_t clone = layout.find("(Clone)"); clone != std::string::npos) layout.erase(clone);
  return layout;
}

const char* kWatched[] = {classic::EventName::overGameStart, classic::EventName::BossGameStart,
                          classic::EventName::overPanelOver};

void Pointer(engine::Engine& engine, engine::InputEvent::Kind kind, engine::Vector2 at) {
  engine::InputEvent e;
  e.kind = kind;
  e.position = at;
  engine.input().Push(e);
}
}  // namespace

ClassicBot::ClassicBot() = default;

ClassicBot::~ClassicBot() { Listen(false); }

void ClassicBot::Say(const std::string& line) { std::cout << "[classic " << Clock() << "] " << line << std::endl; }

void ClassicBot::Listen(bool on) {
  if (on == listening_ || (!on && !classic::EventMgr::HasInstance())) return;
  listening_ = on;
  auto* bus = classic::EventMgr::Instance();
  for (const char* name : kWatched) {
    if (on)
      bus->AddListener(name, classic::event_handler(this, &ClassicBot::OnEvent));
    else
      bus->RemoveListener(name, classic::event_handler(this, &ClassicBot::OnEvent));
  }
}

void ClassicBot::OnEvent(const std::string& name, const std::any&) {
  double now = engine::Time::time();
  if (name == classic::EventName::overGameStart || name == classic::EventName::BossGameStart) {
    bool over = name == classic::EventName::overGameStart;
    phase_ = over ? Phase::Over : Phase::Boss;
    run_.stage = over ? "over" : "boss";
    since_ = now;
    pressed_ = stageOver_ = false;
    holding_ = -1;
  } else if (name == classic::EventName::overPanelOver) {
    stageOver_ = true;
  }
}

void ClassicBot::BeforeFrame(engine::Engine& engine) {
  if (!classic::GameLanch::HasInstance() || done_) return;
  WatchProcedure();
  double now = engine::Time::time();
  screens_.Tick(now);
  switch (phase_) {
    case Phase::Boot:
      break;
    case Phase::Menu:
      if (now - since_ >= 1.0) StartRun(now);
      break;
    case Phase::Run:
      Steer();
      break;
    case Phase::Over:
      PlayOver(engine, now);
      break;
    case Phase::Boss:
      PlayBoss(now);
      break;
    case Phase::Results:
      if (now - since_ >= 1.0) {
        screens_.CloseResults();
        if (!done_) OpenMenu(now);
      }
      break;
  }
  if (phase_ == Phase::Over || phase_ == Phase::Boss) {
    auto* win = classic::UIMgr::Instance()->GetViewByName("UI_GameWin");
    if (win && win->gameObject()->activeInHierarchy()) {
      if (pressed_) Pointer(engine, engine::InputEvent::Kind::PointerUp, {540, 960});
      ReportRun();
      phase_ = Phase::Results;
      since_ = now;
    }
  }
}

void ClassicBot::WatchProcedure() {
  std::string now = classic::GameLanch::GetInstance()->curProcedure();
  if (now == procedure_) return;
  procedure_ = now;
  if (now == "Procedure_Launch") Say("boot: save data loaded, services created");
  if (now == "Procedure_PreLoad") Say("loading screen shown");
  if (now == "Procedure_Meun" && phase_ == Phase::Boot) {
    Say("loading done: menu opened");
    Listen(true);
    OpenMenu(engine::Time::time());
  }
}

void ClassicBot::DescribeMenu() {
  auto& save = classic::GameLocalMgr::Instance();
  auto* root = engine::Object::FindObject<classic::GameRootCtrl>();
  Say("level " + std::to_string(save.OutLevel() + 1) + " on layout " + LayoutName(root) + " with " +
      std::to_string(classic::Common::Instance()._levelMaxChild) + " things to swallow; coins " +
      std::to_string(save.Coin()) + ", diamonds " + std::to_string(save.Diamond()));
}

void ClassicBot::OpenMenu(double now) {
  screens_.OpenMenu();
  phase_ = Phase::Menu;
  since_ = now;
}

void ClassicBot::StartRun(double now) {
  if (!menuDescribed_) {
    DescribeMenu();
    menuDescribed_ = true;
  }
  auto& save = classic::GameLocalMgr::Instance();
  run_ = Run{};
  run_.number = runs_ + 1;
  run_.level = save.OutLevel();
  run_.banked = save.GameOverScore();
  run_.target = classic::Common::Instance().LevelExperience(save.OutLevel());
  run_.layout = LayoutName(engine::Object::FindObject<classic::GameRootCtrl>());
  screens_.TouchPlayField();
  screens_.StartRun();
  phase_ = Phase::Run;
  since_ = now;
}

void ClassicBot::Steer() {
  classic::Common& common = classic::Common::Instance();
  auto* root = engine::Object::FindObject<classic::GameRootCtrl>();
  if (!common._isGame || !root || !root->_curLevel || !root->_playerControler) {
    common._joystickPos = {0, 0};
    return;
  }
  engine::Vector3 hole = root->_playerControler->transform()->position();
  engine::Vector3 best[2];
  float bestD[2] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  for (engine::Transform* t : root->_curLevel->transform()->children()) {
    engine::GameObject* o = t->gameObject();
    auto* obstacle = o->GetComponent<classic::ObstaclesCtrl>();
    if (!o->activeSelf() || !obstacle) continue;
    engine::Vector3 p = t->position();
    float d = (p.x - hole.x) * (p.x - hole.x) + (p.z - hole.z) * (p.z - hole.z);
    // Captured ones still lying on the rim are taken by moving over them.
    bool captured = o->layer() == classic::PlayerControler::kCapturedLayer;
    int fits = captured || static_cast<float>(obstacle->_bodySize) <= common._bodySize ? 0 : 1;
    if (d < bestD[fits]) {
      bestD[fits] = d;
      best[fits] = p;
    }
  }
  int pick = bestD[0] < std::numeric_limits<float>::max() ? 0 : 1;
  if (bestD[pick] == std::numeric_limits<float>::max()) {
    common._joystickPos = {0, 0};
    return;
  }
  engine::Vector2 dir{best[pick].x - hole.x, best[pick].z - hole.z};
  float length = dir.magnitude();
  common._joystickPos = length > 1e-4f ? dir / length : engine::Vector2{0, 0};
}

void ClassicBot::PlayOver(engine::Engine& engine, double now) {
  const engine::Vector2 centre{engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f};
  if (!pressed_ && now - since_ >= 0.5) {
    Pointer(engine, engine::InputEvent::Kind::PointerDown, centre);
    pressed_ = true;
    return;
  }
  if (!pressed_ || stageOver_) return;
  // A slow sweep from side to side while the hole runs.
  float x = centre.x + 0.3f * engine::Screen::width() * static_cast<float>(std::sin((now - since_) * 2.0));
  Pointer(engine, engine::InputEvent::Kind::PointerMove, {x, centre.y});
}

void ClassicBot::PlayBoss(double now) {
  if (stageOver_ || now - since_ < 1.0) return;
  auto& items = classic::Common::Instance()._obstacleArr;
  const int unlocked = std::min(classic::GameLocalMgr::Instance().OutLevel(), classic::kObstacleKindCount - 1);
  if (holding_ < 0) {
    // The first kind with items among the buttons shown; with none, one press to start the boss.
    int k = 0;
    while (k <= unlocked && items[static_cast<size_t>(k)].empty()) ++k;
    if (k > unlocked) {
      if (!pressed_) screens_.FireRequest(0);
      pressed_ = true;
      holding_ = classic::kObstacleKindCount;  // nothing more to hold
      return;
    }
    holding_ = k;
    lastRequest_ = now;
    screens_.FireRequest(k);
    return;
  }
  if (holding_ >= classic::kObstacleKindCount) return;
  if (items[static_cast<size_t>(holding_)].empty()) {
    holding_ = -1;  // let go; the next kind is pressed on the next frame
    return;
  }
  if (classic::ButtonOnLongPress::RepeatDue(static_cast<float>(now), static_cast<float>(lastRequest_), 0.02f)) {
    lastRequest_ = now;
    screens_.FireRequest(holding_);
  }
}

void ClassicBot::ReportRun() {
  auto& save = classic::GameLocalMgr::Instance();
  const classic::Common& common = classic::Common::Instance();
  bool pass = save.OutLevel() > run_.level;
  ++runs_;
  passes_ += pass;
  std::string line = "run " + std::to_string(run_.number) + ": level " + std::to_string(run_.level + 1) + " layout " +
                     run_.layout + " " + run_.stage + " swallowed " + std::to_string(common._levelCurChild) + "/" +
                     std::to_string(common._levelMaxChild) + " score " + classic::FormatFloatGeneral(common._curGameScore) +
                     " banked " + classic::FormatFloatGeneral(run_.banked + common._curGameScore) + "/" +
                     std::to_string(run_.target) + " multiplier " + std::to_string(common.curIndex) + (pass ? " pass" : "");
  Say(line);
  if (passes_ >= kMaxPasses || runs_ >= kMaxRuns) done_ = true;
}

void ClassicBot::Finish(engine::Engine&) {
  if (phase_ == Phase::Boot) {
    Say("stopped before the menu opened (procedure: " + (procedure_.empty() ? "none" : procedure_) + ")");
    return;
  }
  auto& save = classic::GameLocalMgr::Instance();
  auto model = classic::LevelUtils::GetLevelModel(save.CurLevelModel());
  Say("summary: " + std::to_string(runs_) + " runs, " + std::to_string(passes_) + " passes; next: level " +
      std::to_string(save.OutLevel() + 1) + " (" + (model == classic::LevelModel::Boss ? "boss" : "over") +
      "), banked " + classic::FormatFloatGeneral(save.GameOverScore()) + "; diamonds " +
      std::to_string(save.Diamond()));
  Listen(false);
}

}  // namespace app
