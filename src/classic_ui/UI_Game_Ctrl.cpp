/*
 * Drives the in-level screen from two sides: Update turns presses into joystick movement, and
 * listeners on the event bus react to score, stage and pick-up events. OnCreate binds the views,
 * subscribes and draws the saved state, then Start sets the run's flags and limits before the
 * first refresh. gameOver ends steering and plays the banner, whose end sends runCamera; the
 * stage-start events later bring up the item counters. _isDown links inputDown, Update and
 * gameOver, and tells whether a drag is under way.
 */
#include "classic_ui/UI_Game_Ctrl.h"

#include "classic/Common.h"
#include "classic/Joystick.h"
#include "classic_ui/ButtonOnLongPress.h"
#include "classic_ui/ClassicAds.h"
#include "classic_ui/PowerUps.h"
#include "classic_ui/UIMgr.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Vector2.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/BlackDebugger.h"
#include "foundation/EventMgr.h"
#include "foundation/EventName.h"
#include "foundation/GameLocalMgr.h"
#include "foundation/SoundMgr.h"
#include "foundation/SoundName.h"

namespace classic {

namespace {
constexpr float kBannerTravel = 1080.0f;
constexpr float kBannerLeg = 1.0f;
constexpr float kMaskFade = 1.5f;
constexpr float kSwipeX = 80.0f;
constexpr float kDiamondRise = 100.0f;

void Emit(const char* name) { EventMgr::Instance()->Emit(name); }

// The banner's payload as the hole sends it ("True" / "False"), or a bool from other senders.
bool AllSwallowed(const std::any& p) {
  // The pointer form of any_cast gives null on a type mismatch instead of throwing, so the
  // accepted types can be tried in turn. An empty payload or another type counts as false.
  if (auto* s = std::any_cast<std::string>(&p)) return *s == "True";
  if (auto* c = std::any_cast<const char*>(&p)) return std::string(*c) == "True";
  if (auto* b = std::any_cast<bool>(&p)) return *b;
  return false;
}
}  // namespace

int UI_Game_Ctrl::EatIndexOf(const engine::GameObject* button) const {
  for (size_t i = 0; i < Eats.size(); ++i) {
    if (Eats[i].get() == button) return static_cast<int>(i);
  }
  return -1;
}

void UI_Game_Ctrl::OnCreate() {
  UI_ctrl::OnCreate();
  bar.Find(*this);
  Root_GameOver = View("Root_GameOver");
  Tips_Slide = View("Tips_Slide");
  Root_Eat = View("Root_Eat");
  // The finger hint lives under the first item button; finger stays null when the root, that child
  // or the hint is missing.
  engine::Transform* first = Root_Eat && Root_Eat->transform()->childCount() > 0 ? Root_Eat->transform()->GetChild(0)
                                                                                 : nullptr;
  engine::Transform* hint = first ? first->Find("Finger") : nullptr;
  finger = hint ? hint->gameObject() : nullptr;
  Btn_Restart = ViewComponent<engine::Button>("Btn_Restart");
  Btn_Camera = ViewComponent<engine::Button>("Btn_Camera");
  Btn_Duration = ViewComponent<engine::Button>("Btn_Duration");
  Btn_Magnet = ViewComponent<engine::Button>("Btn_Magnet");
  Btn_Speed = ViewComponent<engine::Button>("Btn_Speed");
  JoyRoot = View("JoyRoot");
  _joystick = JoyRoot ? JoyRoot->GetComponent<Joystick>() : nullptr;
  Eat_Diamond = View("Eat_Diamond");
  New_Obstacle = ViewComponent<engine::Text>("New_Obstacle");
  Mask = ViewComponent<engine::Image>("Mask");
  WireButtons();
  SetListening(true);
  BuildSwipeHint();
  ApplyNarrowScreenScale("Tips_Slide");
  ApplyNarrowScreenScale("Root_Eat");
  // Starting from an empty list keeps each index equal to the sibling position, which EatIndexOf
  // relies on, even if OnCreate runs again.
  Eats.clear();
  if (Root_Eat) {
    for (engine::Transform* child : Root_Eat->transform()->children()) {
      // Added only where missing, so a child that already has the component does not get a second
      // one.
      if (!child->gameObject()->GetComponent<ButtonOnLongPress>()) child->gameObject()->AddComponent<ButtonOnLongPress>();
      Eats.emplace_back(child->gameObject());
    }
  }
  isFingerHide = false;
  bar.ShowBossSign(GameLocalMgr::Instance().CurLevelModel());
  ShowFirstFrame();
}

// The screen is drawn once before its first frame's refresh: it shows the saved counters and score then
// already, and a new player's bare level bar, so the run never opens on the template's zeros.
void UI_Game_Ctrl::ShowFirstFrame() {
  const GameLocalMgr& save = GameLocalMgr::Instance();
  bar.ShowCounters(*this);
  // The level's experience is looked up here because MaxScore is not set until Start.
  bar.ShowScore(save.GameOverScore(), static_cast<float>(Common::Instance().LevelExperience(save.OutLevel())));
  HideAllButTheLevelBarForANewPlayer();
}

// Has to run after whatever switches children on, or those would show again for a new player. This
// is why updateProperty calls it last: in Start that also hides the joystick that inputDown has
// just shown.
void UI_Game_Ctrl::HideAllButTheLevelBarForANewPlayer() {
  if (!GameLocalMgr::Instance().IsNewPlayer()) return;
  for (engine::Transform* child : transform()->children())
    child->gameObject()->SetActive(child->gameObject()->name() == "Root_LevelBar");
}

void UI_Game_Ctrl::WireButtons() {
  add_button_listener("Btn_Restart", [] {
    // Sounds are stopped before the click is played, otherwise the click would be cut off too.
    SoundMgr::Instance()->stop_all_sounds();
    PlayClick();
    Common& common = Common::Instance();
    // Clearing _isGame makes Update return at once, and the two power-up flags are dropped so that
    // they do not outlast the run.
    common._isGame = common._isMagnet = common._isaddSpeed = false;
    ReturnToMenu();
    Emit(EventName::gameRestarte);
  });
  add_button_listener("Btn_Camera", [] {
    PlayClick();
    Emit(EventName::stretchCamera);
    BlackDebugger::Log("拉伸相机");
  });
  PowerUps::Wire(*this, &Common::_gameTimer, [this] { updateProperty(); });
}

void UI_Game_Ctrl::SetListening(bool on) {
  // On teardown the bus may already be gone, and then there is nothing to unsubscribe from.
  if (!on && !EventMgr::HasInstance()) return;
  EventMgr* bus = EventMgr::Instance();
  // One list serves both directions, so an event added below is also removed on destroy. Removal
  // passes the same object and method pair that was registered.
  auto apply = [&](const char* name, void (UI_Game_Ctrl::*method)(const std::string&, const std::any&)) {
    if (on)
      bus->AddListener(name, event_handler(this, method));
    else
      bus->RemoveListener(name, event_handler(this, method));
  };
  apply(EventName::updateGameProgress, &UI_Game_Ctrl::updateGameProgress);
  apply(EventName::gameOver, &UI_Game_Ctrl::gameOver);
  apply(EventName::overGameStart, &UI_Game_Ctrl::overGameStart);
  apply(EventName::BossGameStart, &UI_Game_Ctrl::bossGameStart);
  apply(EventName::overInputDown, &UI_Game_Ctrl::overInputDown);
  apply(EventName::updateEatShow, &UI_Game_Ctrl::updateEatShow);
  apply(EventName::overPanelOver, &UI_Game_Ctrl::overPanelOver);
  apply(EventName::eatDiamond, &UI_Game_Ctrl::eatDiamond);
  apply(EventName::ClickUIFire, &UI_Game_Ctrl::clickUIFire);
}

void UI_Game_Ctrl::BuildSwipeHint() {
  engine::Transform* slide = Tips_Slide ? Tips_Slide->transform() : nullptr;
  // The hint swings between +80 and -80, one second each way, and repeats. It is built paused and
  // starts moving in overGameStart.
  _sequence = engine::Sequence::Create();
  _sequence.Append(engine::DOLocalMoveX(slide, kSwipeX, 1.0f))
      .Append(engine::DOLocalMoveX(slide, -kSwipeX, 1.0f))
      .SetLoops(-1)
      .SetTarget(gameObject());
  _sequence.Pause();
}

void UI_Game_Ctrl::Start() {
  GameLocalMgr& save = GameLocalMgr::Instance();
  Common& common = Common::Instance();
  // Must be set before the updateGameProgress call below, which draws the bar against it.
  MaxScore = static_cast<float>(common.LevelExperience(save.OutLevel()));
  common._isSkinTrial = false;
  common._isGame = true;
  common._addTimer = 0;
  // The run's result is paid by the model this run plays, even when an earlier result was never paid out.
  save.SetPreLevelModel(save.CurLevelModel());
  SetActive(Mask, false);
  SetActive(Eat_Diamond, false);
  SetActive(New_Obstacle, false);
  SetActive(Root_GameOver, false);
  SetActive(Tips_Slide, false);
  SetActive(Root_Eat, false);
  // The run opens as if a press had just begun, so a pointer still held from before this screen
  // steers without a new press.
  inputDown();
  updateGameProgress(EventName::updateGameProgress, 0.0f);
  updateProperty();
  // A new player gets no ads, and GameStart is not reported for that run either, since ShowAds
  // makes that call.
  if (!save.IsNewPlayer()) ShowAds();
  isEditor = engine::Application::isEditor();
}

void UI_Game_Ctrl::ShowAds() {
  ClassicAds::InterstitialIfOn("isShowInterstitial_Game");
  nimb::Ads::showCustomAd(nimb::NimbAdParame(1, false));
  nimb::Ads::showCustomAd(nimb::NimbAdParame(2, false));
  nimb::Ads::GameStart(GameLocalMgr::Instance().OutLevel());
  nimb::Ads::showBannerAd(ClassicAds::Game);
}

void UI_Game_Ctrl::Update() {
  if (!Common::Instance()._isGame) return;
  if (engine::Input::GetMouseButtonDown(0)) {
    engine::Vector3 p = engine::Input::mousePosition();
    // A press outside the play field leaves _isDown alone, so pressing a button does not start a
    // drag. An accepted press returns here, and dragging begins with the next frame.
    if (IsPlayFieldPress(isEditor, engine::Vector2(p.x, p.y))) {
      inputDown();
      return;
    }
  }
  if (engine::Input::GetMouseButton(0) && _isDown) {
    if (_joystick) _joystick->on_stick_drag();
  } else if (engine::Input::GetMouseButtonUp(0) && _isDown) {
    _isDown = false;
    SetActive(JoyRoot, false);
    if (_joystick) _joystick->on_stick_end_drag();
  }
}

void UI_Game_Ctrl::inputDown() {
  _isDown = true;
  SetActive(JoyRoot, true);
  if (_joystick) _joystick->on_stick_start_drag();
  if (!JoyRoot) return;
  engine::Camera* camera = UIMgr::Instance()->uicamera.get();
  if (!camera) return;
  engine::Vector3 world = camera->ScreenToWorldPoint(engine::Input::mousePosition());
  // Only the pointer's x and y matter; the depth from the camera conversion is dropped so that the
  // stick lies at z = 0.
  world.z = 0;
  JoyRoot->transform()->SetPosition(world);
}

// Switches components, not objects, so the item counters stay visible while they cannot be
// pressed, as in overGameStart. A child lacking either component is handled for the other.
void UI_Game_Ctrl::SetButtonOnLongPressActive(bool active) {
  if (!Root_Eat) return;
  for (engine::Transform* child : Root_Eat->transform()->children()) {
    if (auto* press = child->gameObject()->GetComponent<ButtonOnLongPress>()) press->SetEnabled(active);
    if (auto* button = child->gameObject()->GetComponent<engine::Button>()) button->SetEnabled(active);
  }
}

void UI_Game_Ctrl::updateProperty() {
  Common& common = Common::Instance();
  bar.ShowCounters(*this);
  SetActive(Btn_Magnet, !common._isMagnet);
  SetActive(Btn_Speed, !common._isaddSpeed);
  Emit(EventName::updateGameBody);
  HideAllButTheLevelBarForANewPlayer();
}

void UI_Game_Ctrl::updateGameProgress(const std::string&, const std::any& udata) {
  float s = 0;
  // any_cast needs the exact type, so each number type a sender may use is tried; anything else
  // counts as 0.
  if (auto* f = std::any_cast<float>(&udata)) s = *f;
  else if (auto* d = std::any_cast<double>(&udata)) s = static_cast<float>(*d);
  else if (auto* i = std::any_cast<int>(&udata)) s = static_cast<float>(*i);
  // The payload is added to the saved score and does not replace it: 300 saved and 25 sent show
  // 325.
  bar.ShowScore(GameLocalMgr::Instance().GameOverScore() + s, MaxScore);
}

void UI_Game_Ctrl::gameOver(const std::string&, const std::any& udata) {
  if (AllSwallowed(udata)) SetLocalizedText("Root_GameOver/tips", "UI_Game/Root_GameOver/已清空");
  for (auto* b : {Btn_Restart.get(), Btn_Camera.get(), Btn_Duration.get(), Btn_Magnet.get(), Btn_Speed.get()})
    if (b) b->gameObject()->SetActive(false);
  SetActive(JoyRoot, false);
  // The drag is ended here because Update's release branch needs _isDown, which the next line
  // clears.
  if (_isDown && _joystick) _joystick->on_stick_end_drag();
  _isDown = false;
  if (!Root_GameOver) return;
  engine::Transform* banner = Root_GameOver->transform();
  Root_GameOver->SetActive(true);
  engine::Vector3 p = banner->localPosition();
  // The banner enters from x = -1080, reaches the middle after 1 s and leaves at +1080 after
  // another. Only then is the level bar hidden and runCamera sent, so the camera waits about 2 s.
  // Its y and z are kept.
  banner->SetLocalPosition(engine::Vector3(-kBannerTravel, p.y, p.z));
  engine::Ref<UI_Game_Ctrl> self = this;
  engine::DOLocalMoveX(banner, 0, kBannerLeg).SetEase(engine::Ease::InOutCirc).OnComplete([self, banner] {
    if (!self) return;
    engine::DOLocalMoveX(banner, kBannerTravel, kBannerLeg).SetEase(engine::Ease::InOutCirc).OnComplete([self] {
      if (!self) return;
      if (auto* levelBar = self->View("Root_LevelBar")) levelBar->SetActive(false);
      Emit(EventName::runCamera);
    });
  });
}

void UI_Game_Ctrl::FadeMask() {
  if (!Mask) return;
  Mask->gameObject()->SetActive(true);
  // The callback holds the image rather than the screen, as it touches nothing else. Switching the
  // object off at the end removes the faded cover entirely.
  engine::Ref<engine::Image> mask = Mask;
  engine::DOFade(Mask.get(), 0, kMaskFade).OnComplete([mask] {
    if (mask) mask->gameObject()->SetActive(false);
  });
}

void UI_Game_Ctrl::bossGameStart(const std::string&, const std::any&) {
  // Here the item counters work as fire buttons, so they are enabled and the finger hint is shown;
  // overGameStart does the reverse with both.
  SetButtonOnLongPressActive(true);
  FadeMask();
  SetActive(Root_Eat, true);
  SetActive(finger, true);
  // Called directly to fill the counters at once; the handler ignores its name and payload.
  updateEatShow(EventName::updateEatShow, {});
}

void UI_Game_Ctrl::overGameStart(const std::string&, const std::any&) {
  SetButtonOnLongPressActive(false);
  FadeMask();
  SetActive(Tips_Slide, true);
  SetActive(Root_Eat, true);
  SetActive(finger, false);
  // The menu's kill-all at the end of the frame that opened this screen may have taken the hint with it.
  if (!_sequence) BuildSwipeHint();
  _sequence.Play();
  updateEatShow(EventName::updateEatShow, {});
}

void UI_Game_Ctrl::overInputDown(const std::string&, const std::any&) {
  _sequence.Pause();
  SetActive(Tips_Slide, false);
}

void UI_Game_Ctrl::overPanelOver(const std::string&, const std::any&) { SetActive(Root_Eat, false); }

void UI_Game_Ctrl::clickUIFire(const std::string&, const std::any&) {
  // The finger goes away on the first shot, and later shots return here without touching it.
  if (isFingerHide) return;
  SetActive(finger, false);
  isFingerHide = true;
}

void UI_Game_Ctrl::updateEatShow(const std::string&, const std::any&) {
  if (!Root_Eat) return;
  int outLevel = GameLocalMgr::Instance().OutLevel();
  const auto& swallowed = Common::Instance()._obstacleArr;
  int i = 0;
  for (engine::Transform* child : Root_Eat->transform()->children()) {
    // Child i appears from level i on: at OutLevel 2 the children 0, 1 and 2 are shown.
    child->gameObject()->SetActive(outLevel >= i);
    engine::Transform* num = child->Find("num");
    auto* text = num ? num->gameObject()->GetComponent<engine::Text>() : nullptr;
    // The number is how many obstacles of kind i were swallowed. The bound keeps the index inside
    // the array, so a child past the last kind keeps its text.
    if (text && i < kObstacleKindCount) text->SetText(std::to_string(swallowed[static_cast<size_t>(i)].size()));
    ++i;
  }
}

void UI_Game_Ctrl::eatDiamond(const std::string&, const std::any& udata) {
  GameLocalMgr& save = GameLocalMgr::Instance();
  SetActive(Eat_Diamond, true);
  SetActive(New_Obstacle, save.OutLevel() <= LevelBar::kLastItemLevel);
  if (Eat_Diamond) {
    engine::Vector2 v;
    if (auto* p = std::any_cast<engine::Vector2>(&udata)) v = *p;
    engine::Transform* t = Eat_Diamond->transform();
    engine::Vector3 at = t->localPosition();
    // Only y comes from the payload; x and z stay as placed. A pick-up at y = 250 rises to 350
    // within 1 s and is then hidden.
    t->SetLocalPosition(engine::Vector3(at.x, v.y, at.z));
    engine::Ref<engine::GameObject> diamond = Eat_Diamond;
    engine::DOLocalMoveY(t, v.y + kDiamondRise, 1.0f).OnComplete([diamond] {
      if (diamond) diamond->SetActive(false);
    });
  }
  save.SetDiamond(save.Diamond() + 1);
  SoundMgr::Instance()->play_sound(SoundName::addDiamond, false);
}

void UI_Game_Ctrl::ResetText() {
  // This is the normal banner text; gameOver replaces it when everything was swallowed.
  SetLocalizedText("Root_GameOver/tips", "UI_Game/Root_GameOver/tips");
  SetLocalizedText("New_Obstacle", "UI_Game/New_Obstacle");
}

void UI_Game_Ctrl::OnDestroy() {
  // The handlers are bound to this object, so they leave the bus together with it.
  SetListening(false);
  nimb::Ads::hideCustomAd(1);
  nimb::Ads::hideCustomAd(2);
}

MAW_COMPONENT(UI_Game_Ctrl) {
  c.Base<UI_ctrl>()
      .Field("Eats", &UI_Game_Ctrl::Eats)
      .Field("_joystick", &UI_Game_Ctrl::_joystick)
      .Field("_isDown", &UI_Game_Ctrl::_isDown)
      .Field("MaxScore", &UI_Game_Ctrl::MaxScore)
      .Field("isEditor", &UI_Game_Ctrl::isEditor)
      .Field("isFingerHide", &UI_Game_Ctrl::isFingerHide);
}

}  // namespace classic
