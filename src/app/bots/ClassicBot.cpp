/*
 * Plays the classic game through its input: taps and drags go in as pointer events, and the
 * outcome is read from screens, shared state and save data. BeforeFrame steps a state machine that
 * goes Boot, Menu, Run, Banner, Over or Boss, Results, Payout and back to Menu. Game events lead
 * from Run to Banner and on to a stage; the other steps come from timers, the boot procedure and
 * screens appearing. The phases share one finger, down_ with its last position at_, and since_,
 * the time their delays count from.
 */
#include "app/bots/ClassicBot.h"

#include <cmath>
#include <cstdio>
#include <iostream>
#include <limits>
#include <optional>

#include "classic/Common.h"
#include "classic/GameRootCtrl.h"
#include "classic/HoleAutopilot.h"
#include "classic/LevelModel.h"
#include "classic_boot/GameLanch.h"
#include "classic_ui/UIMgr.h"
#include "classic_ui/UI_GameWin_Ctrl.h"
#include "classic_ui/UI_Game_Ctrl.h"
#include "classic_ui/UI_ctrl.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/rendering/Camera.h"
#include "engine/ui/Text.h"
#include "foundation/EventMgr.h"
#include "foundation/EventName.h"
#include "foundation/GameLocalMgr.h"
#include "foundation/SaveData.h"
#include "platform/PlayerPrefs.h"
#include "platform/PreferencesStore.h"

namespace app {

namespace {
using classic::EventName;

const bool kRegistered = [] {
  AutoplayRegistry::Register("classic", [](const BotSettings& s) { return std::make_unique<ClassicBot>(s); });
  return true;
}();

// Seconds since the phase began. The menu relies on the order: look at 0.5, buy at 0.7, report the
// purchase at 1.1, start at 1.6, since StartRun clears what the report needs.
constexpr double kMenuLook = 0.5, kMenuBuy = 0.7, kMenuStart = 1.6, kOfferLook = 0.2, kResultsLook = 1.0;
// A full-screen ad the layer may put over the screens; a player closes it.
constexpr const char* kInterstitial = "NativeIntersitialAd";
constexpr float kStickReach = 80;    // pixels from the press: the joystick only reads the direction
constexpr double kCloseRetry = 1.0;  // seconds an overlay may stay after its close was tapped

std::string Clock() {
  char buf[32];
  std::snprintf(buf, sizeof(buf), "%6.2fs", engine::Time::time());
  return buf;
}

std::string LayoutName() {
  auto* root = engine::Object::FindObject<classic::GameRootCtrl>();
  std::string layout = root && root->_curLevel ? root->_curLevel->name() : "none";
  if (size_t clone = layout.find("(Clone)"); clone != std::string::npos) layout.erase(clone);
  return layout;
}

const char* ModelName(int model) {
  auto m = classic::LevelUtils::GetLevelModel(model);
  return m == classic::LevelModel::Boss ? "boss" : m == classic::LevelModel::Track ? "over" : "no stage";
}

// Null unless the screen is active as well as present, so callers also use it to test which screen
// is up.
classic::UI_ctrl* Screen(const char* name) {
  classic::UI_ctrl* s = classic::UIMgr::HasInstance() ? classic::UIMgr::Instance()->GetViewByName(name) : nullptr;
  return s && s->gameObject()->activeInHierarchy() ? s : nullptr;
}

// A missing screen or text gives "?", which BuyUpgrade rejects as a price because it does not
// start with a digit.
std::string TextAt(classic::UI_ctrl* screen, const std::string& path) {
  auto* t = screen ? screen->ViewComponent<engine::Text>(path) : nullptr;
  return t ? t->text() : "?";
}

// The record as the file holds it (what a restart would read, not the store's memory), to show that a purchase
// or payout reached the disk. None when the file has no readable record.
std::optional<classic::SaveData> Stored() {
  std::optional<std::string> text = platform::PlayerPrefs::store().SavedString("_SaveKey");
  if (!text) return std::nullopt;
  // A record that cannot be parsed counts as none, so the report says "NOT saved" instead of the
  // exception ending the bot.
  try {
    return classic::SaveData::BeJson(*text);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// The name is printed and also picks the level in LevelOf; the button path is the prefix for the
// curLevel, priceNum and isCoin lookups.
struct UpgradeView {
  const char* name;
  const char* button;
};
const UpgradeView kUpgrades[] = {{"time", "Btn_Root/Btn_AddTimerLevel"},
                                 {"size", "Btn_Root/Btn_AddSizeLevel"},
                                 {"power", "Btn_Root/Btn_AddPowerLevel"}};

// Anything but "time" and "size" reads the power level, so a new row in kUpgrades needs its own
// case here.
int LevelOf(const char* name) {
  auto& save = classic::GameLocalMgr::Instance();
  std::string n = name;
  return n == "time" ? save.TimerLevel() : n == "size" ? save.SizeLevel() : save.PowerLevel();
}
}  // namespace

// The run limit ends a bot that keeps failing: asked for 3 passes, it plays at most 12 runs. The
// false leaves the stick alone during a detour when there is nothing to steer at.
ClassicBot::ClassicBot(const BotSettings& settings)
    : skill_(settings.skill),
      hand_(settings.skill, settings.seed),
      detour_(settings.skill.unstickAfter, settings.skill.detourFor, false),
      maxPasses_(settings.passes),
      maxRuns_(4 * settings.passes) {}

ClassicBot::~ClassicBot() { Listen(false); }

void ClassicBot::Say(const std::string& line) { std::cout << "[classic " << Clock() << "] " << line << std::endl; }

// Does nothing when already in the wanted state, so Finish and the destructor can both turn
// listening off. Turning off also leaves a missing bus alone rather than calling Instance().
void ClassicBot::Listen(bool on) {
  if (on == listening_ || (!on && !classic::EventMgr::HasInstance())) return;
  listening_ = on;
  auto* bus = classic::EventMgr::Instance();
  for (const char* name : {EventName::gameOver, EventName::overGameStart, EventName::BossGameStart,
                           EventName::overPanelOver}) {
    if (on)
      bus->AddListener(name, classic::event_handler(this, &ClassicBot::OnEvent));
    else
      bus->RemoveListener(name, classic::event_handler(this, &ClassicBot::OnEvent));
  }
}

void ClassicBot::Enter(Phase phase, double now) {
  phase_ = phase;
  since_ = now;
}

void ClassicBot::OnEvent(const std::string& name, const std::any& udata) {
  double now = engine::Time::time();
  if (name == EventName::gameOver) {
    // The pointer form of any_cast gives null for another type instead of throwing; such an event
    // is reported as time up.
    const auto* text = std::any_cast<std::string>(&udata);
    const classic::Common& c = classic::Common::Instance();
    Say(std::string("game over: ") + (text && *text == "True" ? "everything swallowed" : "time up") + ", " +
        std::to_string(c._levelCurChild) + "/" + std::to_string(c._levelMaxChild) + " swallowed, score " +
        classic::FormatFloatGeneral(c._curGameScore));
    // Up needs the engine, which an event handler is not given, so the release waits for the next
    // BeforeFrame.
    liftNext_ = down_;  // the finger leaves the stick
    Enter(Phase::Banner, now);
  } else if (name == EventName::overGameStart || name == EventName::BossGameStart) {
    bool over = name == EventName::overGameStart;
    run_.stage = over ? "over" : "boss";
    // Left set from the last stage, stageOver_ would make the bot let go at once, and holding_
    // would name a kind no longer pressed.
    stageOver_ = fired_ = false;
    holding_ = -1;
    Enter(over ? Phase::Over : Phase::Boss, now);
  } else if (name == EventName::overPanelOver) {
    stageOver_ = true;
  }
}

void ClassicBot::BeforeFrame(engine::Engine& engine) {
  if (!classic::GameLanch::HasInstance() || done_) return;
  // Comes first so that a tap pressed in the last frame is released before this frame presses
  // anything new.
  if (liftNext_) {
    liftNext_ = false;
    Up(engine);
  }
  WatchProcedure();
  double now = engine::Time::time();
  // An overlay holds up the phase code, whose taps are meant for the screens beneath it.
  if (CloseAdOverlay(engine)) return;
  switch (phase_) {
    case Phase::Boot:
    case Phase::Banner:
      break;
    case Phase::Menu:
      PlayMenu(engine, now);
      break;
    case Phase::Run:
      Steer(engine);
      break;
    case Phase::Over:
      PlayOver(engine, now);
      break;
    case Phase::Boss:
      PlayBoss(engine, now);
      break;
    case Phase::Results:
      if (!offered_ && now - since_ >= kOfferLook) {
        offered_ = true;
        ReportOffer();
      }
      if (!closed_ && now - since_ >= kResultsLook) {
        closed_ = true;
        Tap(engine, Screen("UI_GameWin")->View("Root_Get/Btn_Close"));
        Enter(Phase::Payout, now);
      }
      break;
    case Phase::Payout:
      if (Screen("UI_Main")) {
        ReportPayout();
        if (!done_) Enter(Phase::Menu, now);
      }
      break;
  }
  // Follows the switch, so the stage code has had its turn. A finger still held from the stage is
  // released here and does not carry over into the results.
  if ((phase_ == Phase::Over || phase_ == Phase::Boss) && Screen("UI_GameWin")) {
    Up(engine);
    ReadResults();
    Enter(Phase::Results, now);
  }
}

void ClassicBot::WatchProcedure() {
  std::string now = classic::GameLanch::GetInstance()->curProcedure();
  if (now == procedure_) return;
  procedure_ = now;
  if (now == "Procedure_Launch") Say("boot: save data loaded, services created");
  if (now == "Procedure_PreLoad") Say("loading screen shown");
  // Leaves Boot once; later menus are entered from Payout, so the procedure coming round again
  // does not disturb the phase. Listening starts here, before the first run.
  if (now == "Procedure_Meun" && phase_ == Phase::Boot) {
    Say("loading done: menu opened");
    Listen(true);
    Enter(Phase::Menu, engine::Time::time());
  }
}

void ClassicBot::PlayMenu(engine::Engine& engine, double now) {
  if (!Screen("UI_Main")) return;
  double t = now - since_;
  if (!described_ && t >= kMenuLook) {
    described_ = true;
    DescribeMenu();
  }
  // bought_ is empty before the attempt, holds the upgrade's name while a purchase awaits its
  // report, and is "-" when nothing is left to do on this menu visit.
  if (!buying_ && bought_.empty() && t >= kMenuBuy) {
    buying_ = true;
    if (!BuyUpgrade(engine)) bought_ = "-";
  }
  if (buying_ && !bought_.empty() && bought_ != "-" && t >= kMenuBuy + 0.4) {
    ReportPurchase();
    bought_ = "-";
  }
  if (t >= kMenuStart) StartRun(engine);
}

void ClassicBot::DescribeMenu() {
  auto& save = classic::GameLocalMgr::Instance();
  classic::UI_ctrl* menu = Screen("UI_Main");
  std::string upgrades;
  for (const UpgradeView& u : kUpgrades) {
    std::string price = TextAt(menu, std::string(u.button) + "/priceNum");
    upgrades += std::string(upgrades.empty() ? "" : ", ") + u.name + " " +
                TextAt(menu, std::string(u.button) + "/curLevel") + " " + (price == "+1 LVL" ? "video" : price);
  }
  Say("menu: level " + std::to_string(save.OutLevel() + 1) + " (" + ModelName(save.CurLevelModel()) + ") on " +
      LayoutName() + " with " + std::to_string(classic::Common::Instance()._levelMaxChild) +
      " things to swallow; coins " + std::to_string(save.Coin()) + ", diamonds " + std::to_string(save.Diamond()) +
      "; upgrades: " + upgrades);
}

// Needs UI_Main on screen, which PlayMenu has checked in the same frame. False means no upgrade
// could be paid for and nothing was tapped.
bool ClassicBot::BuyUpgrade(engine::Engine& engine) {
  classic::UI_ctrl* menu = Screen("UI_Main");
  const UpgradeView* cheapest = nullptr;
  int best = std::numeric_limits<int>::max();
  for (const UpgradeView& u : kUpgrades) {
    engine::GameObject* coin = menu->View(std::string(u.button) + "/isCoin");
    std::string price = TextAt(menu, std::string(u.button) + "/priceNum");
    // Passes over upgrades not offered for coins and labels such as "+1 LVL". The cast matters
    // because isdigit is undefined for negative char values.
    if (!coin || !coin->activeSelf() || price.empty() || !std::isdigit(static_cast<unsigned char>(price[0]))) continue;
    int p = std::stoi(price);
    // With 300 coins and prices of 250, 200 and 400, the one at 200 wins; on a tie the earlier row
    // stays.
    if (p <= classic::GameLocalMgr::Instance().Coin() && p < best) best = p, cheapest = &u;
  }
  if (!cheapest) return false;
  bought_ = cheapest->name;
  // Noted before the tap, because ReportPurchase works out the price from the difference: 500
  // before and 300 after is reported as 200 coins.
  coinsBefore_ = classic::GameLocalMgr::Instance().Coin();
  levelBefore_ = LevelOf(cheapest->name);
  Tap(engine, menu->View(cheapest->button));
  return true;
}

void ClassicBot::ReportPurchase() {
  auto& save = classic::GameLocalMgr::Instance();
  // Levels count from 0 in the save and from 1 on screen, so going from 2 to 3 prints "LV.3 ->
  // LV.4".
  int level = LevelOf(bought_.c_str());
  std::optional<classic::SaveData> stored = Stored();
  bool saved = stored && stored->Coin == save.Coin() && stored->TimerLevel == save.TimerLevel() &&
               stored->SizeLevel == save.SizeLevel() && stored->PowerLevel == save.PowerLevel();
  Say("bought the " + bought_ + " upgrade: LV." + std::to_string(levelBefore_ + 1) + " -> LV." +
      std::to_string(level + 1) + " for " + std::to_string(coinsBefore_ - save.Coin()) + " coins, " +
      std::to_string(save.Coin()) + " left" + (saved ? " (saved)" : " (NOT saved)"));
}

void ClassicBot::StartRun(engine::Engine& engine) {
  auto& save = classic::GameLocalMgr::Instance();
  run_ = Run{};
  // Level and banked score are captured before the run, since ReadResults compares the save with
  // them afterwards. runs_ itself goes up only there.
  run_.number = runs_ + 1;
  run_.level = save.OutLevel();
  run_.banked = save.GameOverScore();
  run_.target = classic::Common::Instance().LevelExperience(save.OutLevel());
  run_.layout = LayoutName();
  described_ = buying_ = false;
  bought_.clear();
  const classic::Common& c = classic::Common::Instance();
  Say("run " + std::to_string(run_.number) + " started: " + std::to_string(c._gameTimer) + " s on the clock, hole size " +
      classic::FormatFloatGeneral(c._bodySize));
  // This press stays down into the run: Steer does nothing without it and drags it around the
  // centre.
  Down(engine, Centre());
  // Otherwise the swallow count and time left from the last run could set off a detour early in
  // this one.
  detour_.Restart();
  Enter(Phase::Run, engine::Time::time());
}

void ClassicBot::Steer(engine::Engine& engine) {
  auto* root = engine::Object::FindObject<classic::GameRootCtrl>();
  if (!down_ || !root) return;
  // A hand that looks again only now and then keeps the stick where it was meanwhile.
  if (skill_.lookEvery > 0) {
    double now = engine::Time::time();
    if (now < nextLook_) return;
    nextLook_ = now + skill_.lookEvery;
  }
  // The autopilot leaves out what is already under the hole, so the finger never jitters over a target.
  engine::Vector2 dir = hand_.Aim(autopilot_.Direction(*root));
  // The swallow count is the measure of progress, so the wait for a detour starts over when
  // something is swallowed.
  dir = detour_.Apply(classic::Common::Instance()._levelCurChild, dir, engine::Time::time());
  // On an 800 x 600 screen the direction (0.6, 0.8) puts the finger at (448, 364). A zero
  // direction sends no move and leaves the stick where it was.
  if (dir.sqrMagnitude() > 0) Move(engine, Centre() + dir * kStickReach);
}

void ClassicBot::PlayOver(engine::Engine& engine, double now) {
  const engine::Vector2 centre = Centre();
  // Testing stageOver_ here prevents a new press after the stage has ended and the finger has been
  // lifted.
  if (!down_ && !stageOver_ && now - since_ >= 0.5) {
    Down(engine, centre);
    return;
  }
  if (!down_) return;
  if (stageOver_) {
    Up(engine);
    return;
  }
  // A slow sweep from side to side while the hole runs.
  float x = centre.x + 0.3f * engine::Screen::width() * static_cast<float>(std::sin((now - since_) * 2.0));
  // On a screen 1000 pixels wide the finger moves between 200 and 800, there and back in about 3.1
  // s.
  Move(engine, {x, centre.y});
}

// Holds the icon of one kind until its list in _obstacleArr is empty, lets go for a frame and
// moves on to the next, until overPanelOver sets stageOver_.
void ClassicBot::PlayBoss(engine::Engine& engine, double now) {
  auto* hud = dynamic_cast<classic::UI_Game_Ctrl*>(Screen("UI_Game"));
  if (stageOver_) {
    Up(engine);
    return;
  }
  if (!hud || now - since_ < 1.0) return;
  auto& items = classic::Common::Instance()._obstacleArr;
  if (holding_ >= 0 && items[static_cast<size_t>(holding_)].empty()) {
    Up(engine);  // let go; the next kind is pressed on the next frame
    holding_ = -1;
    return;
  }
  if (holding_ >= 0) return;
  // Eats and _obstacleArr share the index k. The search stops at the first icon that is active and
  // still has items; k equal to shown means there is none.
  int k = 0;
  int shown = static_cast<int>(hud->Eats.size());
  while (k < shown && (!hud->Eats[static_cast<size_t>(k)]->activeSelf() || items[static_cast<size_t>(k)].empty())) ++k;
  if (k < shown) {
    holding_ = k;
    engine::Camera* cam = classic::UIMgr::Instance()->uicamera.get();
    engine::Vector3 p = cam->WorldToScreenPoint(hud->Eats[static_cast<size_t>(k)]->transform()->position());
    Down(engine, {p.x, p.y});
  } else if (!fired_ && !hud->Eats.empty()) {
    // Nothing to fire: one press starts the boss all the same.
    fired_ = true;
    Tap(engine, hud->Eats.front());
  }
}

void ClassicBot::ReadResults() {
  auto& save = classic::GameLocalMgr::Instance();
  const classic::Common& common = classic::Common::Instance();
  // A pass is read from the save: the level stood at 4 when the run started and is now 5. This
  // relies on the save having moved on by the time UI_GameWin shows.
  bool pass = save.OutLevel() > run_.level;
  ++runs_;
  passes_ += pass;
  Say("run " + std::to_string(run_.number) + ": level " + std::to_string(run_.level + 1) + " layout " + run_.layout +
      " " + run_.stage + " swallowed " + std::to_string(common._levelCurChild) + "/" +
      std::to_string(common._levelMaxChild) + " score " + classic::FormatFloatGeneral(common._curGameScore) +
      " banked " + classic::FormatFloatGeneral(run_.banked + common._curGameScore) + "/" +
      std::to_string(run_.target) + " multiplier " + std::to_string(common.curIndex) + (pass ? " pass" : ""));
  // Taken before the results are closed, so that ReportPayout can give the payout as a difference.
  coinsAtResults_ = save.Coin();
  closed_ = offered_ = false;
}

void ClassicBot::ReportOffer() {
  auto* win = dynamic_cast<classic::UI_GameWin_Ctrl*>(Screen("UI_GameWin"));
  if (!win) return;
  Say("win offer: " + TextAt(win, "Root_Get/getCoin/multipleTMP") + " pays " +
      TextAt(win, "Root_Get/outCoin/outCoinTMP") + "; the video would pay " +
      TextAt(win, "Root_Get/Btn_VideoGet/videoCoinTMP") + " (x" + classic::FormatFloatGeneral(win->arrowsMultiple) +
      "); closing");
}

bool ClassicBot::CloseAdOverlay(engine::Engine& engine) {
  if (liftNext_ || !classic::UIMgr::HasInstance() || !classic::UIMgr::Instance()->canvas) return false;
  double now = engine::Time::time();
  // Nothing here resets closing_, so the wait lasts until the reference itself stops testing true.
  // A tap at 5.0 s is repeated from 6.0 s if the overlay is still there.
  if (closing_) {
    // A tapped overlay goes at the end of the frame its tap lands in (the invitation after its button's press):
    // no second tap and no second line meanwhile; only one that stays asks for another tap.
    if (now - closingSince_ >= kCloseRetry) {
      Tap(engine, closeButton_.get());
      closingSince_ = now;
    }
    return true;
  }
  if (classic::UI_ctrl* invite = Screen("UI_Gulpvale")) {
    // Its pop-in is over after 0.2 s; the bot stays with the classic mode.
    if (now - since_ < 0.3) return true;
    Say("City invitation: closed (" + std::to_string(classic::GameLocalMgr::Instance().CityTipIndex()) +
        " of 3 today)");
    Close(engine, invite->gameObject(), invite->View("Panel/CloseBtn"));
    // Starts the phase's delays over, so menu steps still due wait again after the invitation;
    // steps already done are kept from repeating by their flags.
    since_ = now;
    return true;
  }
  for (engine::Transform* child : classic::UIMgr::Instance()->canvas->transform()->children()) {
    engine::GameObject* ad = child->gameObject();
    // A prefix test, so a suffix such as "(Clone)" on the name does not matter.
    if (!ad->activeSelf() || ad->name().rfind(kInterstitial, 0) != 0) continue;
    engine::Transform* close = child->Find("BtnClose");
    if (!close) continue;
    Say("closed a full-screen ad");
    Close(engine, ad, close->gameObject());
    return true;
  }
  return false;
}

void ClassicBot::Close(engine::Engine& engine, engine::GameObject* overlay, engine::GameObject* button) {
  if (down_) Up(engine);
  closing_ = overlay;
  closeButton_ = button;
  closingSince_ = engine::Time::time();
  Tap(engine, button);
}

void ClassicBot::ReportPayout() {
  auto& save = classic::GameLocalMgr::Instance();
  std::optional<classic::SaveData> stored = Stored();
  bool saved = stored && stored->Coin == save.Coin();
  Say("payout: +" + std::to_string(save.Coin() - coinsAtResults_) + " coins, " + std::to_string(save.Coin()) +
      (saved ? " (saved)" : " (NOT saved)") + "; next: level " + std::to_string(save.OutLevel() + 1) + " (" +
      ModelName(save.CurLevelModel()) + ") on " + LayoutName());
  // Decided after the payout is reported, so the last run is complete in the log; BeforeFrame then
  // does nothing more.
  if (passes_ >= maxPasses_ || runs_ >= maxRuns_) done_ = true;
}

engine::Vector2 ClassicBot::Centre() {
  return {engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f};
}

// There is a single finger, so one still down is released first and presses and releases stay
// paired.
void ClassicBot::Down(engine::Engine& engine, engine::Vector2 at) {
  if (down_) Up(engine);
  engine::InputEvent e;
  e.kind = engine::InputEvent::Kind::PointerDown;
  e.position = at_ = at;
  engine.input().Push(e);
  down_ = true;
}

void ClassicBot::Move(engine::Engine& engine, engine::Vector2 at) {
  if (!down_) return;
  engine::InputEvent e;
  e.kind = engine::InputEvent::Kind::PointerMove;
  e.position = at_ = at;
  engine.input().Push(e);
}

// Releases where the finger was last reported, and does nothing when it is already up, so callers
// need not check.
void ClassicBot::Up(engine::Engine& engine) {
  if (!down_) return;
  engine::InputEvent e;
  e.kind = engine::InputEvent::Kind::PointerUp;
  e.position = at_;
  engine.input().Push(e);
  down_ = false;
}

// Presses at the target's position on screen; the release follows in the next BeforeFrame, so a
// frame runs with the finger down. Without a target or UI camera no press is sent and no release
// is scheduled.
void ClassicBot::Tap(engine::Engine& engine, engine::GameObject* target) {
  if (!target || !classic::UIMgr::Instance()->uicamera) return;
  engine::Vector3 p = classic::UIMgr::Instance()->uicamera->WorldToScreenPoint(target->transform()->position());
  Down(engine, {p.x, p.y});
  liftNext_ = true;
}

void ClassicBot::Finish(engine::Engine&) {
  // Listening begins on leaving Boot, so this early return has no listeners to remove.
  if (phase_ == Phase::Boot) {
    Say("stopped before the menu opened (procedure: " + (procedure_.empty() ? "none" : procedure_) + ")");
    return;
  }
  auto& save = classic::GameLocalMgr::Instance();
  Say("summary: " + std::to_string(runs_) + " runs, " + std::to_string(passes_) + " passes; next: level " +
      std::to_string(save.OutLevel() + 1) + " (" + ModelName(save.CurLevelModel()) + "), banked " +
      classic::FormatFloatGeneral(save.GameOverScore()) + "; coins " + std::to_string(save.Coin()) + ", diamonds " +
      std::to_string(save.Diamond()));
  Listen(false);
}

}  // namespace app
