/*
 * Connects the menu's buttons to the other screens, keeps the coin and diamond counters current
 * and runs a looping idle animation. Awake looks up the controls first, because the wiring, the
 * animation and the counters all use them. From then until OnDestroy each UpdateUIInfo event
 * refreshes the counters, while Show and Hide deal only with ads.
 */
#include "city_ui/MainUI.h"

#include "city/ui/UIMgr.h"
#include "city/ui/UIName.h"
#include "city_foundation/EventCenter.h"
#include "city_foundation/EventName.h"
#include "city_ui/CityAds.h"
#include "city_ui/PanelKit.h"
#include "city_ui/SignInUI.h"
#include "engine/core/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace City {

namespace {
// Scales x and y and keeps the present z. A missing button gives an empty tweener, so StartIdle
// can build its chain without checking each button.
engine::Tweener ScaleXY(engine::Button* b, float s, float duration) {
  engine::Transform* t = b ? b->transform() : nullptr;
  return t ? engine::DOScale(t, engine::Vector3(s, s, t->localScale().z), duration) : engine::Tweener();
}

}  // namespace

void MainUI::Awake() {
  BaseUI::Awake();
  startBtn = GetControl<engine::Button>("StartBtn");
  setBtn = GetControl<engine::Button>("SetBtn");
  shopBtn = GetControl<engine::Button>("ShopBtn");
  levBtn = GetControl<engine::Button>("LevBtn");
  signInBtn = GetControl<engine::Button>("SignInBtn");
  homeBtn = GetControl<engine::Button>("HomeBtn");
  coinTxt = GetControl<engine::Text>("CoinTxt");
  diamonTxt = GetControl<engine::Text>("DiamonTxt");
  WireButtons();
  StartIdle();
  // Filled once by hand, as the event registered next reports only later changes.
  RefreshCounters();
  EventCenter::Inst().AddEventListener(EventName::UpdateUIInfo, Action<>(this, &MainUI::RefreshCounters));
}

void MainUI::OnDestroy() {
  // Names the same object and method as the registration in Awake; the two have to be changed
  // together, or the listener would stay behind after the menu is gone.
  EventCenter::Inst().RemoveEventListener(EventName::UpdateUIInfo, Action<>(this, &MainUI::RefreshCounters));
}

void MainUI::WireButtons() {
  // The match's holes are already placed (the level root entered the main game): starting is the loading
  // screen, which leads to the countdown and the match.
  if (startBtn) startBtn->onClick.AddListener([] { ShowOnly(UIName::GameLoadingUI); });
  // Settings open through ShowUI on the Mid layer, while the other screens opened here go through
  // ShowOnly.
  if (setBtn) setBtn->onClick.AddListener([] { UIMgr::Inst().ShowUI(UIName::SetUI, UI_Layer::Mid); });
  if (shopBtn) shopBtn->onClick.AddListener([] { ShowOnly(UIName::HoleUI); });
  if (levBtn) levBtn->onClick.AddListener([] { ShowOnly(UIName::WorldUI); });
  if (signInBtn) signInBtn->onClick.AddListener([] { ShowOnly(UIName::SignInUI); });
  // Home clears the match as the HUD's home button does, so the next visit finds no holes of this one.
  if (homeBtn) homeBtn->onClick.AddListener(&LeaveCity);
}

void MainUI::StartIdle() {
  signInShakes = SignInUI::CanClaimToday();
  idleSequence = engine::Sequence::Create();
  // The four scalings run one after another: 0.5 + 0.8 + 0.4 + 0.7 = 2.4 seconds, each button
  // growing to 1.2 and returning to 1.
  idleSequence.Append(ScaleXY(shopBtn.get(), kBigScale, kShopUp))
      .Append(ScaleXY(shopBtn.get(), 1.0f, kShopDown))
      .Append(ScaleXY(levBtn.get(), kBigScale, kLevUp))
      .Append(ScaleXY(levBtn.get(), 1.0f, kLevDown));
  // Join starts the shake together with the last scaling appended, at 1.7 seconds, so it has to
  // stay directly after the chain above. Lasting 1.2 seconds, it ends at 2.9, a little after the
  // level button has settled.
  if (signInShakes && signInBtn)
    idleSequence.Join(engine::DOShakeRotation(signInBtn->transform(), kShakeTime, kShakeStrength, kShakeVibrato,
                                              kShakeRandomness));
  // The pause comes last so that it separates the rounds; -1 repeats them without end. The menu's
  // object is set as the target, which ties the endless sequence to it.
  idleSequence.AppendInterval(kPause).SetLoops(-1).SetTarget(gameObject());
}

void MainUI::RefreshCounters() { ShowWallet(coinTxt.get(), diamonTxt.get()); }

void MainUI::Show() {
  CityAds::ShowScreenAds(CityAds::kMain, "isShowInterstitial_NewMain");
  CityAds::ShowTemplateAds({1, 2});
}

// Takes the same ids as Show, so that each template ad opened there is closed again.
void MainUI::Hide() { CityAds::HideTemplateAds({1, 2}); }

MAW_COMPONENT_NAMED(MainUI, "City.MainUI") {
  c.Base<BaseUI>()
      .Field("startBtn", &MainUI::startBtn)
      .Field("setBtn", &MainUI::setBtn)
      .Field("shopBtn", &MainUI::shopBtn)
      .Field("levBtn", &MainUI::levBtn)
      .Field("signInBtn", &MainUI::signInBtn)
      .Field("homeBtn", &MainUI::homeBtn)
      .Field("coinTxt", &MainUI::coinTxt)
      .Field("diamonTxt", &MainUI::diamonTxt)
      .Field("signInShakes", &MainUI::signInShakes);
}

}  // namespace City
