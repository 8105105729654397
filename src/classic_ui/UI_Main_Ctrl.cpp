/*
 * Keeps the menu's labels, button states and the hole's values in step with the save data, and
 * turns presses into purchases, rewards and the start of a run. OnCreate binds the views and
 * listens for the updateProperty event; Start adds the animations, the skin trial, the ads and the
 * invitation. Each upgrade is a row of data, so one path of ShowPriceState, OnUpgrade and LevelUp
 * serves all three. That path ends in updateProperty, which redraws the menu and hands the run's
 * timer and body size to Common. The coin-shown flags tie what a button displays to what its next
 * press does.
 */
#include "classic_ui/UI_Main_Ctrl.h"

#include <algorithm>

#include "classic/Common.h"
#include "classic_ui/ClassicAds.h"
#include "classic_ui/HoleSkins.h"
#include "classic_ui/PowerUps.h"
#include "classic_ui/UIMgr.h"
#include "classic_ui/UI_Gulpvale_Ctrl.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/resources/Sprite.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/BlackDebugger.h"
#include "foundation/EventMgr.h"
#include "foundation/EventName.h"
#include "foundation/GameLocalMgr.h"
#include "foundation/ProcedureManager.h"
#include "foundation/SoundMgr.h"
#include "foundation/SoundName.h"

namespace classic {

// One of the hole's three upgrades for the current level.
struct Upgrade {
  // View path of the button; the upgrade's labels and icons are looked up beneath it.
  const char* button;
  // Getter and setter as member pointers, so the shared code can read and raise whichever level
  // the row stands for.
  int (GameLocalMgr::*level)() const;
  void (GameLocalMgr::*setLevel)(int);
  // Gets Common's _maxLevel as its second argument; the size rule ignores it and has a fixed
  // limit.
  bool (*atCap)(int level, int maxLevel);
  int priceRow;  // the PropLevel row of level 0
  const char* maxLog;
  const char* videoLog;  // none for power
  const char* tipKey;
  const char* sound;
};

namespace {
constexpr const char* kNoCoins = "金币不足！";
constexpr const char* kMaxTipKey = "Tips/最大等级";

const Upgrade kTime{"Btn_Root/Btn_AddTimerLevel", &GameLocalMgr::TimerLevel, &GameLocalMgr::SetTimerLevel,
                    [](int level, int maxLevel) { return level >= maxLevel; }, 0, "最大时间了---", "视频升级时间----",
                    "Tips/时间增加", SoundName::addJiShiQi};
// Levels 0 to 3 can still be raised, so 4 is the highest level reached here, shown as LV.5. Size
// level 2 takes its price from row 9 + 2 = 11.
const Upgrade kSize{"Btn_Root/Btn_AddSizeLevel", &GameLocalMgr::SizeLevel, &GameLocalMgr::SetSizeLevel,
                    [](int level, int) { return level > 3; }, 9, "最大大小了---", "视频升级黑洞等级---", "Tips/黑洞增加",
                    SoundName::addTunShiKou};
const Upgrade kPower{"Btn_Root/Btn_AddPowerLevel", &GameLocalMgr::PowerLevel, &GameLocalMgr::SetPowerLevel,
                     [](int level, int maxLevel) { return level >= maxLevel; }, 18, "最大分数了---", nullptr,
                     "Tips/得分增加", SoundName::addJingYanTiao};
// Pointers and not copies, because CoinShown tells the upgrades apart by address.
const Upgrade* const kUpgrades[] = {&kTime, &kSize, &kPower};

int LevelOf(const Upgrade& u) { return (GameLocalMgr::Instance().*u.level)(); }

// The coin price of the next level; none when the table has no row for it (a level out of the table's range
// then reads as at its cap).
std::optional<int> PriceOf(const Upgrade& u) {
  const auto& rows = Common::Instance()._PropLevels;
  int row = LevelOf(u) + u.priceRow;
  // The lower bound catches a negative stored level: size at -1 would otherwise read row 8, which
  // lies before its own rows.
  if (row < u.priceRow || row >= static_cast<int>(rows.size())) return std::nullopt;
  return rows[static_cast<size_t>(row)]->price;
}

// False guarantees that PriceOf has a value while the level is unchanged, so callers test this
// before they dereference the price.
bool AtCap(const Upgrade& u) { return u.atCap(LevelOf(u), Common::Instance()._maxLevel) || !PriceOf(u); }

void Emit(const char* name, const std::any& payload = {}) { EventMgr::Instance()->Emit(name, payload); }
}  // namespace

// Returns a reference so that ShowPriceState can set the flag in place. Pass one of the three
// constants themselves: a copy matches no address and falls through to the power flag.
bool& UI_Main_Ctrl::CoinShown(const Upgrade& u) {
  if (&u == &kTime) return isShowTimeCoinUI;
  if (&u == &kSize) return isShowSizeCoinUI;
  return isShowPowerCoinUI;
}

void UI_Main_Ctrl::OnCreate() {
  UI_ctrl::OnCreate();
  bar.Find(*this);
  Btn_Set = ViewComponent<engine::Button>("Btn_Set");
  Btn_Camera = ViewComponent<engine::Button>("Btn_Camera");
  Btn_Shop = ViewComponent<engine::Button>("Btn_Shop");
  Btn_SkinTrial = ViewComponent<engine::Button>("Btn_SkinTrial");
  Btn_Gulpvale = ViewComponent<engine::Button>("Btn_Gulpvale");
  Btn_Duration = ViewComponent<engine::Button>("Btn_Duration");
  Btn_Magnet = ViewComponent<engine::Button>("Btn_Magnet");
  Btn_Speed = ViewComponent<engine::Button>("Btn_Speed");
  Btn_AddTimerLevel = ViewComponent<engine::Button>(kTime.button);
  Btn_AddSizeLevel = ViewComponent<engine::Button>(kSize.button);
  Btn_AddPowerLevel = ViewComponent<engine::Button>(kPower.button);
  WireButtons();
  // The settings view, for one, emits this event to have the menu redrawn. OnDestroy must name the
  // same object and method to take the listener off again.
  EventMgr::Instance()->AddListener(EventName::updateProperty,
                                    event_handler(this, &UI_Main_Ctrl::OnUpdateProperty));
  ApplyNarrowScreenScale("Btn_Root");
  bar.ShowBossSign(GameLocalMgr::Instance().CurLevelModel());
  updateProperty();
}

void UI_Main_Ctrl::WireButtons() {
  add_button_listener("Btn_Set", [] {
    PlayClick();
    UIMgr::Instance()->ShowUIView("UI_Set");
  });
  add_button_listener("Btn_Camera", [] {
    PlayClick();
    Emit(EventName::stretchCamera);
    BlackDebugger::Log("拉伸相机");
  });
  add_button_listener("Btn_Shop", [this] {
    // Menu and shop replace each other: the shop's return button removes the shop and shows
    // UI_Main again.
    PlayClick();
    RemoveSelf();
    UIMgr::Instance()->ShowUIView("UI_Shop");
  });
  add_reward_button("Btn_SkinTrial", [this] {
    Common& common = Common::Instance();
    // The trial is kept in Common alone; the saved hole index and locks stay as they are, so the
    // player's own skin can be put back later.
    common._isSkinTrial = true;
    common._curSkinTrialIndex = SkinTrialIndex;
    Emit(EventName::updateHoleSkin, SkinTrialIndex);
    SetActive(Btn_SkinTrial, false);
  });
  add_button_listener("Btn_Gulpvale", [] {
    PlayClick();
    // A missing scene is logged by the scene manager and the menu stays.
    engine::SceneManager::LoadScene(UI_Gulpvale_Ctrl::kCityScene);
  });
  PowerUps::Wire(*this, &Common::_addTimer, [this] { updateProperty(); });
  for (const Upgrade* u : kUpgrades) add_button_listener(u->button, [this, u] { OnUpgrade(*u); });
}

void UI_Main_Ctrl::Start() {
  // Has to come before StartPulse, whose endless loop it would otherwise stop at once.
  engine::Tweens::KillAll(false);
  StartPulse();
  Common::Instance().initMessage();
  OpenSkinTrial();
  // The refresh at creation and this one are the screen's first showing: an upgrade the player cannot pay
  // shows its coin price until the first press.
  isShowTimeCoinUI = isShowSizeCoinUI = isShowPowerCoinUI = false;
  updateProperty();
  if (GameLocalMgr::Instance().IsNewPlayer()) {
    UIMgr::Instance()->ShowUIView("UI_NewPlayer");
  } else {
    showAD();
  }
  isEditor = engine::Application::isEditor();
  CityInvitation();
}

void UI_Main_Ctrl::StartPulse() {
  engine::Transform* city = Btn_Gulpvale ? Btn_Gulpvale->transform() : nullptr;
  engine::Transform* shop = Btn_Shop ? Btn_Shop->transform() : nullptr;
  _sequence = engine::Sequence::Create();
  _sequence.Append(engine::DOScale(city, engine::Vector3(1.2f, 1.2f, 1), 0.5f))
      .Append(engine::DOScale(city, engine::Vector3(1, 1, 1), 0.8f))
      .Append(engine::DOScale(shop, engine::Vector3(1.2f, 1.2f, 1), 0.5f))
      .Append(engine::DOScale(shop, engine::Vector3(1, 1, 1), 0.8f))
      .AppendCallback([self = engine::Ref<UI_Main_Ctrl>(this)] {
        // The callback holds a Ref and tests it, since the loop may fire when the view is already
        // gone.
        if (self) self->PlayUpgradeHint();
      })
      .AppendInterval(1.5f)
      .SetLoops(-1)
      .SetTarget(gameObject());
}

// Runs beside the pulse and not as a part of it, so it does not lengthen the round. Its longest
// piece, the 2.8 s turn of the line, is over before the next hint starts 4.1 s later.
void UI_Main_Ctrl::PlayUpgradeHint() {
  auto find = [this](const char* path) -> engine::Transform* {
    auto it = view.find(std::string("Btn_Root/") + path);
    return it != view.end() && it->second ? it->second->transform() : nullptr;
  };
  engine::Transform* sizeTips = find("Btn_AddSizeLevel/tipsIcon");
  engine::Transform* powerTips = find("Btn_AddPowerLevel/tipsIcon");
  engine::Transform* timeArrow = find("Btn_AddTimerLevel/isUpgrade");
  engine::Transform* sizeArrow = find("Btn_AddSizeLevel/isUpgrade");
  engine::Transform* line = find("Btn_AddTimerLevel/tipsIcon/line");
  engine::Vector3 big(1.2f, 1.2f, 1), normal(1, 1, 1);
  // Append follows on from the end, Join runs along with the step before it, and Insert places by
  // absolute time. So both icons grow from 0 to 0.5 s and shrink from 0.5 to 1.3 s, while the
  // arrows rise from 0.5 to 1.0 s and drop from 1.0 to 1.5 s.
  engine::Sequence::Create()
      .Append(engine::DOScale(sizeTips, big, 0.5f))
      .Append(engine::DOLocalMoveY(timeArrow, 20, 0.5f))
      .Join(engine::DOLocalMoveY(sizeArrow, 20, 0.5f))
      .Append(engine::DOLocalMoveY(timeArrow, -45, 0.5f))
      .Join(engine::DOLocalMoveY(sizeArrow, -45, 0.5f))
      .Insert(0, engine::DOScale(powerTips, big, 0.5f))
      .Insert(0.5f, engine::DOScale(sizeTips, normal, 0.8f))
      .Insert(0.5f, engine::DOScale(powerTips, normal, 0.8f))
      .SetTarget(gameObject());
  // A whole turn, not the shortest way to the same angle.
  engine::DOLocalRotate(line, engine::Vector3(0, 0, 360), 2.8f, engine::RotateMode::FastBeyond360)
      .SetRelative()
      .SetTarget(gameObject());
}

void UI_Main_Ctrl::Update() {
  // Acts on the frame of the press and not while the button is held, so one press asks for the
  // procedure change once.
  if (!engine::Input::GetMouseButtonDown(0)) return;
  engine::Vector3 p = engine::Input::mousePosition();
  if (!IsPlayFieldPress(isEditor, engine::Vector2(p.x, p.y))) return;
  ProcedureManager::Instance().ChangeProcedure("Procedure_MainGame");
}

// Fits the listener's signature; name and payload are ignored, as the refresh reads its values
// from the save data and Common.
void UI_Main_Ctrl::OnUpdateProperty(const std::string&, const std::any&) { updateProperty(); }

void UI_Main_Ctrl::updateProperty() {
  GameLocalMgr& save = GameLocalMgr::Instance();
  Common& common = Common::Instance();
  bar.ShowCounters(*this);
  bar.ShowScore(save.GameOverScore(), static_cast<float>(common.LevelExperience(save.OutLevel())));
  // A power-up's button is hidden while its flag is set, so it is not offered again once taken.
  SetActive(Btn_Magnet, !common._isMagnet);
  SetActive(Btn_Speed, !common._isaddSpeed);
  for (const Upgrade* u : kUpgrades) {
    // Levels are stored from 0 but shown from 1: a stored 2 reads LV.3.
    if (auto* level = ViewComponent<engine::Text>(std::string(u->button) + "/curLevel"))
      level->SetText("LV." + std::to_string(LevelOf(*u) + 1));
  }
  for (const Upgrade* u : kUpgrades) ShowPriceState(*u);
  // Both values are written before the event goes out, so its listeners find the new ones in
  // Common. Size level 0 gives a body size of 1.
  common._gameTimer = common.FullRunTime();
  common._bodySize = static_cast<float>(save.SizeLevel() + 1);
  Emit(EventName::updateGameBody);
  SetActive(View("Btn_Shop/HD"), common._isNewProperty);
  // Last, because it overrides the visibility set above: for a new player only the child "Btn_Set"
  // stays on. Start refreshes after OpenSkinTrial, so the trial button is hidden as well.
  if (save.IsNewPlayer()) {
    for (engine::Transform* child : transform()->children())
      child->gameObject()->SetActive(child->gameObject()->name() == "Btn_Set");
  }
}

// Chooses between MAX, a price, and the video offer. With 50 coins and a price of 80, the first
// call shows 80 and sets the flag, and the next one shows the video icon with "+1 LVL". With 80
// coins or more the price is shown whatever the flag says.
void UI_Main_Ctrl::ShowPriceState(const Upgrade& u) {
  std::string root = u.button;
  engine::GameObject* isCoin = View(root + "/isCoin");
  engine::GameObject* isVideo = View(root + "/isVideo");
  auto* price = ViewComponent<engine::Text>(root + "/priceNum");
  auto show = [&](bool coin, bool video, const std::string& text) {
    SetActive(isCoin, coin);
    SetActive(isVideo, video);
    if (price) price->SetText(text);
  };
  if (AtCap(u)) {
    BlackDebugger::Log(u.maxLog);
    show(false, false, "MAX");
    return;
  }
  int cost = *PriceOf(u);
  if (GameLocalMgr::Instance().Coin() >= cost) {
    show(true, false, std::to_string(cost));
  } else if (CoinShown(u)) {
    show(false, true, "+1 LVL");
  } else {
    // From here on a refresh from any source, even a press on another upgrade, turns this button
    // to the video offer while the coins fall short.
    CoinShown(u) = true;
    show(true, false, std::to_string(cost));
  }
}

// A press follows what the button displays. At the cap it gives a tip, with enough coins it buys,
// on a price out of reach it gives the no-coins tip and a refresh that brings up the video offer,
// and on the video offer it starts the video.
void UI_Main_Ctrl::OnUpgrade(const Upgrade& u) {
  GameLocalMgr& save = GameLocalMgr::Instance();
  if (AtCap(u)) {
    ShowTips(Localized(kMaxTipKey));
    PlayClick();
    return;
  }
  int cost = *PriceOf(u);
  if (save.Coin() >= cost) {
    // Not saved yet: LevelUp writes payment and level together. The cap was tested above for the
    // same level, so LevelUp does not leave early, which would skip that write.
    save.SetCoin(save.Coin() - cost);
    LevelUp(u);
    return;
  }
  engine::GameObject* isVideo = View(std::string(u.button) + "/isVideo");
  // The flag alone is not enough, as it stays set once the button has turned to the video offer;
  // the icon's actual state tells the two displays apart.
  if (CoinShown(u) && !(isVideo && isVideo->activeSelf())) {
    ShowBgTips(kNoCoins);
    updateProperty();
    return;
  }
  // The reward may be granted after the menu is gone, hence the Ref and its test. The plain
  // pointer to the upgrade stays valid, as the three constants live as long as the program.
  engine::Ref<UI_Main_Ctrl> self = this;
  const Upgrade* up = &u;
  ShowRewardVideo([self, up] {
    if (!self) return;
    if (up->videoLog) BlackDebugger::Log(up->videoLog);
    self->LevelUp(*up);
  });
}

// Both routes end here, with the coins already deducted or the video granted. The level is saved
// before the refresh, which reads it back for the label, the price and the run's values.
void UI_Main_Ctrl::LevelUp(const Upgrade& u) {
  // A second video granted while the first was answered must not lift the level past its cap.
  if (AtCap(u)) {
    updateProperty();
    ShowTips(Localized(kMaxTipKey));
    return;
  }
  GameLocalMgr& save = GameLocalMgr::Instance();
  (save.*u.setLevel)(LevelOf(u) + 1);
  save.SaveToLocal();
  updateProperty();
  ShowTips(Localized(u.tipKey));
  SoundMgr::Instance()->play_sound(u.sound, false);
}

void UI_Main_Ctrl::OpenSkinTrial() {
  Common& common = Common::Instance();
  GameLocalMgr& save = GameLocalMgr::Instance();
  // Hidden first, so the button stays away on the early return and when there is no skin to offer.
  SetActive(Btn_SkinTrial, false);
  // While a trial is on, this also skips the event at the end, which would put the saved skin back
  // on the hole.
  if (common._isSkinTrial) return;
  common._curSkinTrialIndex = Common::kNoSkinTrial;
  int count = static_cast<int>(common._holeSkins.size());
  std::vector<bool> locks = HoleSkins::ReadLocks(save.holeLockArr(), count);
  // True in this list means owned, as the shop sets it on a purchase. At least one false entry is
  // needed for the draw below to end: with {true, true, false} it repeats until it hits index 2.
  if (std::find(locks.begin(), locks.end(), false) != locks.end()) {
    SetActive(Btn_SkinTrial, true);
    do {
      SkinTrialIndex = engine::Random::Range(0, count);
    } while (HoleSkins::Owned(locks, SkinTrialIndex));
    if (auto* icon = ViewComponent<engine::Image>("Btn_SkinTrial/Icon"))
      icon->SetSprite(updateSprite(common._holeSkins[static_cast<size_t>(SkinTrialIndex)]->name + "_Icon"));
  }
  Emit(EventName::updateHoleSkin, HoleSkins::SkinIndex(save.holeIndex(), count));
}

void UI_Main_Ctrl::FinishTipsForToday() {
  GameLocalMgr& save = GameLocalMgr::Instance();
  save.SetPreFinishTipDay(save.NowText());
  save.SetCityTipIndex(0);
  save.SetGameOverCount(0);
  save.SaveToLocal();
}

// Invites when the run count is a multiple of the current step's interval. With the default
// intervals, step 0 invites after 2 runs and moves to step 1; that one invites after 3 more,
// reaches step 2 and so ends the day. A count of 0 is turned away first, since 0 % 2 is 0 and
// would invite at once.
void UI_Main_Ctrl::CityInvitation() {
  GameLocalMgr& save = GameLocalMgr::Instance();
  if (!save.GetIsCanCityTip() || save.GameOverCount() == 0) return;
  // Keeps a stored step that is out of range from indexing outside the array.
  int step = std::clamp(save.CityTipIndex(), 0, static_cast<int>(cityTipArr.size()) - 1);
  if (save.GameOverCount() % cityTipArr[static_cast<size_t>(step)] != 0) return;
  UIMgr::Instance()->ShowUIView("UI_Gulpvale");
  save.SetGameOverCount(0);
  save.SetCityTipIndex(std::min(step + 1, 2));
  // The flag is set when the player accepts an invitation. Ending the day puts the step back to 0,
  // so the test after this one then fails and the day is not ended twice.
  if (save.IsClickTip()) FinishTipsForToday();
  if (save.CityTipIndex() + 1 >= 3) FinishTipsForToday();
}

void UI_Main_Ctrl::showAD() {
  ClassicAds::InterstitialIfOn("isShowInterstitial_Main");
  nimb::Ads::showBannerAd(ClassicAds::Home);
  nimb::Ads::showMoreGamesWidget(ClassicAds::OnScreen(*this, 0, 300, -1, -1, 0.8f));
  nimb::Ads::showNativeIconAd(ClassicAds::OnScreen(*this, 0, 1050, -1, -1));
  nimb::Ads::showPrivacyWidget(ClassicAds::OnScreen(*this, -1, -1, 0, 650));
}

void UI_Main_Ctrl::ResetText() {
  SetLocalizedImage("Btn_Shop/Tips", "UI_Main/Btn_Shop/Tips");
  SetLocalizedText("Btn_Root/Btn_AddTimerLevel/tips", "UI_Main/Btn_AddTimerLevel/tips");
  SetLocalizedText("Btn_Root/Btn_AddSizeLevel/tips", "UI_Main/Btn_AddSizeLevel/tips");
  SetLocalizedText("Btn_Root/Btn_AddPowerLevel/tips", "UI_Main/Btn_AddPowerLevel/tips");
  SetLocalizedText("Root_Tap/TapTips", "UI_Main/Root_Tap/TapTips");
}

void UI_Main_Ctrl::OnDestroy() {
  // The pulse has no end of its own, so it must be stopped with the view.
  engine::Tweens::KillAll(false);
  // Without the removal the event manager would go on calling a destroyed menu. It is asked for
  // first, as it may be gone already at shutdown.
  if (EventMgr::HasInstance())
    EventMgr::Instance()->RemoveListener(EventName::updateProperty,
                                         event_handler(this, &UI_Main_Ctrl::OnUpdateProperty));
}

MAW_COMPONENT(UI_Main_Ctrl) {
  c.Base<UI_ctrl>()
      .Field("isEditor", &UI_Main_Ctrl::isEditor)
      .Field("SkinTrialIndex", &UI_Main_Ctrl::SkinTrialIndex)
      .Field("isShowTimeCoinUI", &UI_Main_Ctrl::isShowTimeCoinUI)
      .Field("isShowSizeCoinUI", &UI_Main_Ctrl::isShowSizeCoinUI)
      .Field("isShowPowerCoinUI", &UI_Main_Ctrl::isShowPowerCoinUI)
      .Field("cityTipArr", &UI_Main_Ctrl::cityTipArr);
}

}  // namespace classic
