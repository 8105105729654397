/*
 * Drives the running game through its screens in a fixed order and saves a picture at each stop.
 * Run waits for the menu, then goes through Menu, Shop, Runs and Results; the first step to return
 * false ends the tour with its reason in the error string. Game time moves on only through Frames
 * and Shot, which step the engine by a fixed amount. The steps share the game's singletons (save
 * data, view manager, common state), so each starts from what the one before left there, and their
 * order matters.
 */
#include "ClassicTour.h"

#include <filesystem>

#include "ShotChecks.h"
#include "classic/Common.h"
#include "classic_boot/GameLanch.h"
#include "classic_ui/UIMgr.h"
#include "classic_ui/UI_Shop_Ctrl.h"
#include "classic_ui/UI_ctrl.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/math/Vector2.h"
#include "engine/rendering/RenderSettings.h"
#include "engine/ui/Button.h"
#include "foundation/EventMgr.h"
#include "foundation/EventName.h"
#include "foundation/GameLocalMgr.h"
#include "foundation/SaveData.h"
#include "render/DesktopPlayer.h"

namespace screens {

namespace {
using classic::EventName;
using classic::UIMgr;

// Seconds per simulated frame. Waits are counted in these steps and not in wall-clock time, so a
// slow machine still reaches the same game time at each shot.
constexpr double kFrame = 1.0 / 30;

classic::GameLocalMgr& Save() { return classic::GameLocalMgr::Instance(); }
void Emit(const char* name, const std::any& payload = {}) { classic::EventMgr::Instance()->Emit(name, payload); }

// Empty until GameLanch has an instance, so it can be polled while the game is still loading.
std::string Procedure() {
  return classic::GameLanch::HasInstance() ? classic::GameLanch::GetInstance()->curProcedure() : std::string();
}

// Only the named screen over the level (its first frame comes with the next frame).
classic::UI_ctrl* Alone(const std::string& name) {
  UIMgr::Instance()->RemoveAllViews();
  return UIMgr::Instance()->ShowUIView(name);
}

// Calls the button directly, without pointer input. False means the screen was null or had no
// Button at that path; true doesn't say what the press led to.
bool Press(classic::UI_ctrl* screen, const std::string& path) {
  auto* button = screen ? screen->ViewComponent<engine::Button>(path) : nullptr;
  if (button) button->Press();
  return button != nullptr;
}
}  // namespace

ClassicTour::ClassicTour(engine::Engine& engine, render::DesktopPlayer& player, std::string outDir,
                         std::string debugDir, ShotChecks& checks)
    : engine_(engine), player_(player), outDir_(std::move(outDir)), debugDir_(std::move(debugDir)), checks_(checks) {}

std::string ClassicTour::StartRecord() {
  classic::SaveData s;
  // Defaults go in first, since the assignments below replace only some of the fields.
  s.SetDefult();
  s.IsNewPlayer = false;
  s.Coin = 680;
  s.Diamond = 24;
  s.OutLevel = 3;
  s.TimerLevel = 2;
  s.SizeLevel = 1;
  s.GameOverScore = 640;
  s.holeIndex = 1;
  // Eighteen flags, True at indices 0, 1 and 8. The two literals join into one string, so the
  // comma ending the first must stay.
  s.holeLockArr = "True,True,False,False,False,False,False,False,True,False,False,False,False,False,False,False,"
                  "False,False";
  s.preFinishTipDay = "2099/01/01 00:00:00";
  return classic::SaveData::GetJson(s);
}

void ClassicTour::Frames(int n) {
  for (int i = 0; i < n; ++i) {
    engine_.Frame(kFrame);
    player_.EndFrame();
  }
}

void ClassicTour::Pointer(engine::InputEvent::Kind kind, engine::Vector2 at) {
  engine::InputEvent e;
  e.kind = kind;
  e.position = at;
  engine_.input().Push(e);
}

// Adding 0.5 before the truncating cast rounds to the nearest frame: 1.2 s comes to 36 frames even
// if the division lands just below 36.
void ClassicTour::Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }

// Tests before each frame, so a condition that already holds costs no time, and once more after
// the last frame. The limit is in simulated seconds: 6 is about 180 frames.
bool ClassicTour::Until(const std::function<bool()>& done, double limit) {
  for (double t = 0; t < limit; t += kFrame) {
    if (done()) return true;
    Frames(1);
  }
  return done();
}

// Simulates one frame itself, so every shot also moves the game on by a step. The picture is taken
// between the engine's frame and EndFrame, and EndFrame runs even when saving fails, which keeps
// the two paired.
bool ClassicTour::Shot(const std::string& name, std::string& error, bool debug) {
  engine_.Frame(kFrame);
  std::filesystem::path dir(debug ? debugDir_ : outDir_);
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  std::string path = (dir / (name + ".png")).string();
  bool ok = player_.SaveScreenshot(path, error);
  if (ok) {
    // The check's name is built from the last folder of the output path: "menu" saved in
    // "out/phone" is checked as "classic/phone/menu".
    checks_.Check((debug ? "debug/" : "classic/") + dir.filename().string() + "/" + name,
                  engine_.config().screenWidth, engine_.config().screenHeight);
  }
  player_.EndFrame();
  if (!ok) error = name + ": " + error;
  if (ok) written_.push_back(path);
  return ok;
}

bool ClassicTour::Run(std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(outDir_, ec);
  if (ec) {
    error = "cannot make '" + outDir_ + "': " + ec.message();
    return false;
  }
  Seconds(1.2);
  if (!Shot("loading", error)) return false;
  if (!Until([] { return Procedure() == "Procedure_Meun"; }, 10)) {
    error = "the menu never opened";
    return false;
  }
  return Menu(error) && Shop(error) && Runs(error) && Results(error);
}

bool ClassicTour::Menu(std::string& error) {
  Seconds(1.3);
  if (!Shot("menu", error)) return false;
  auto* menu = UIMgr::Instance()->GetViewByName("UI_Main");
  menu->ShowTips(classic::UI_ctrl::Localized("Tips/时间增加"));
  Seconds(0.3);
  if (!Shot("menu-tips", error)) return false;
  Seconds(0.8);
  menu->ShowBgTips("金币不足！");
  Seconds(0.3);
  if (!Shot("menu-bgtips", error)) return false;
  Seconds(1.5);
  // These open over the menu, without Alone, and each is removed before the next so that they
  // don't stack.
  for (const char* overlay : {"UI_Set", "UI_Gulpvale"}) {
    UIMgr::Instance()->ShowUIView(overlay);
    Seconds(0.5);
    if (!Shot(overlay == std::string("UI_Set") ? "settings" : "invitation", error)) return false;
    UIMgr::Instance()->RemoveUIView(overlay);
    Frames(1);
  }
  // Set before the menu is reopened, so the new screen starts with the flag on; it is cleared
  // after the shot because the later steps use the same save.
  Save().SetIsNewPlayer(true);
  Alone("UI_Main");
  Seconds(0.5);
  if (!Shot("hint", error)) return false;
  Save().SetIsNewPlayer(false);
  return true;
}

bool ClassicTour::Shop(std::string& error) {
  classic::Common::Instance()._isNewProperty = true;
  Alone("UI_Main");
  Seconds(0.5);
  if (!Shot("menu-new-skin", error)) return false;
  // The cast gives null both when no view came back and when it is of another type.
  auto* shop = dynamic_cast<classic::UI_Shop_Ctrl*>(Alone("UI_Shop"));
  if (!shop) {
    error = "no shop";
    return false;
  }
  Seconds(0.8);
  for (int tab : {0, 1, 2}) {
    shop->OpenTab(tab);
    Seconds(0.6);
    if (!Shot("shop-" + std::to_string(tab), error)) return false;
  }
  Alone("UI_Main");
  Seconds(0.5);
  return true;
}

bool ClassicTour::Runs(std::string& error) {
  struct Stage {
    int model;
    const char* over;
    const char* payload;
    const char* banner;
    const char* stage;
  };
  // One pass per level model. Each row pairs the model with the event that can start its stage,
  // the gameOver payload and the names of two shots.
  for (const Stage& s : {Stage{0, EventName::overGameStart, "False", "banner", "stage-over"},
                         Stage{1, EventName::BossGameStart, "True", "banner-cleared", "stage-boss"}}) {
    Save().SetCurLevelModel(s.model);
    Alone("UI_Main");
    Emit(EventName::gameRestarte);
    Frames(2);
    // A finger on the field starts the run and steers the hole a little.
    engine::Vector2 finger(0.4f * static_cast<float>(engine::Screen::width()),
                           0.35f * static_cast<float>(engine::Screen::height()));
    Pointer(engine::InputEvent::Kind::PointerDown, finger);
    // Lets the press be processed before the move is queued.
    Frames(2);
    Pointer(engine::InputEvent::Kind::PointerMove, finger + engine::Vector2(-30, -20));
    Seconds(1.5);
    if (!Shot(s.model == 0 ? "run" : "run-boss", error)) return false;
    Pointer(engine::InputEvent::Kind::PointerUp, finger);
    Frames(1);
    classic::Common::Instance()._isGame = false;
    // std::any keeps the exact type it is given, so the literal is made a std::string here;
    // otherwise it would hold a const char*, and a cast to std::string would fail.
    Emit(EventName::gameOver, std::string(s.payload));
    // The banner at rest in the middle, just before it leaves (it slides in over 1 s).
    Seconds(0.95);
    if (!Shot(s.banner, error)) return false;
    // The banner, the camera run, then the stage by the level's model; a stand-in start if the stage is late.
    auto* hud = UIMgr::Instance()->GetViewByName("UI_Game");
    // With no hud this stays false, so the wait below runs its full 6 s and the start event is
    // then sent from here.
    auto started = [hud] {
      engine::GameObject* row = hud ? hud->View("Root_Eat") : nullptr;
      return row && row->activeSelf();
    };
    if (!Until(started, 6)) Emit(s.over);
    Seconds(1.8);
    if (!Shot(s.stage, error)) return false;
    if (s.model == 0) {
      Emit(EventName::eatDiamond, engine::Vector2(0, -300));
      Seconds(0.4);
      if (!Shot("diamond", error)) return false;
    }
    // As the stage's end and the result screen's payout would: the fog off, the hole and a new layout back.
    engine::RenderSettings::SetFog(false);
    Emit(EventName::overPanelOver);
    Emit(s.model == 0 ? EventName::overGameEnd : EventName::BossGameEnd);
    Frames(2);
  }
  return true;
}

bool ClassicTour::Results(std::string& error) {
  classic::Common::Instance().curIndex = 9;
  auto* win = Alone("UI_GameWin");
  Seconds(0.8);
  if (!Shot("win", error)) return false;
  if (!Press(win, "Root_Get/Btn_Close")) {
    error = "the result screen has no close button";
    return false;
  }
  Seconds(0.75);
  if (!Shot("coins", error)) return false;
  // The result is ignored on purpose: the wait is bounded, and Alone below clears whatever views
  // are open either way.
  Until([] { return UIMgr::Instance()->GetViewByName("UI_Main") != nullptr; }, 6);
  Seconds(0.5);
  Alone("UI_GameLose");
  Seconds(0.5);
  // The last argument sends this picture to the debug folder and puts its check under "debug/".
  return Shot("classic-lose", error, true);
}

}  // namespace screens
