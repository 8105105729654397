/*
 * Runs the sign-in screen and the claims behind it, with the save's signInIndex as the one state
 * that decides what is offered, paid and shown. A button press checks that a claim is open, then a
 * static claim function changes the save, stores it and fires UpdateUIInfo. That event brings the
 * change back to the day items and to this screen, which hides the buttons no longer of use. The
 * claims need no open screen, so a video reward can be paid after it closes.
 */
#include "city_ui/SignInUI.h"

#include <algorithm>

#include "ads/AdsPort.h"
#include "city/ui/UIName.h"
#include "city_foundation/EventCenter.h"
#include "city_foundation/EventName.h"
#include "city_foundation/data/GameDataMgr.h"
#include "city_ui/CityAds.h"
#include "city_ui/PanelKit.h"
#include "city_ui/SignInItem.h"
#include "city_ui/TipUI.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace City {

namespace {
constexpr int kFirstIndex = -1;  // nothing claimed yet
constexpr int kLastDiamondIndex = 4;  // the stored index from which the sixth (last diamond) day is claimed
// Stored index 5 means all six diamond days (0 to 5) are claimed and the seventh is next.
constexpr int kDay7From = 5;

SaveData& Save() { return GameDataMgr::Inst().SaveData; }
}  // namespace

bool SignInUI::CanClaimToday() {
  int i = Save().signInIndex;
  // The range test leaves out a finished run: after the seventh day the index is 6, so nothing is
  // offered whatever the date.
  return i >= kFirstIndex && i <= kDay7From && GameDataMgr::Inst().GetIsCanSignIn();
}

bool SignInUI::AddDiamondByMultiple(int m) {
  SaveData& s = Save();
  // Tested before the increment, so the new index is within 0 to 5 and fits the rewards table.
  if (s.signInIndex < kFirstIndex || s.signInIndex > kLastDiamondIndex) {
    engine::Debug::LogWarning("SignInUI: no diamond day follows the stored signInIndex " + NumText(s.signInIndex));
    return false;
  }
  m = std::clamp(m, 1, 5);
  s.signInIndex += 1;
  // Uses the index already moved on: from a stored 1 with m = 2, the index becomes 2 and 2 * 5 =
  // 10 diamonds are added.
  s.diamond += m * rewards[static_cast<size_t>(s.signInIndex)];
  GameDataMgr::Inst().SaveToLocal();
  return true;
}

void SignInUI::ClaimDiamondDay(int m) {
  if (!AddDiamondByMultiple(m)) return;
  // The payment has been saved by now, without the date; the second save below stores the date.
  // The event comes last, so its listeners read both the new index and the new date.
  Save().preSignInDay = GameDataMgr::NowText();
  GameDataMgr::Inst().SaveToLocal();
  EventCenter::Inst().EventTrigger(EventName::UpdateUIInfo);
}

void SignInUI::ClaimDay7() {
  SaveData& s = Save();
  // Makes a repeated call harmless: the first one moves the index to 6, and the next one returns
  // here.
  if (s.signInIndex != kDay7From) return;
  s.signInIndex += 1;
  GameDataMgr::Inst().SetSkinIsUnLockArrByIndex(kDay7Skin, true);
  s.skinIndex = kDay7Skin;
  GameDataMgr::Inst().SaveToLocal();
  EventCenter::Inst().EventTrigger(EventName::UpdateUIInfo);
  EventCenter::Inst().EventTrigger(EventName::UpdateSkin);
}

void SignInUI::ShowClaimed(engine::GameObject* mask, engine::GameObject* mark, engine::RectTransform* markImg,
                           engine::Vector2 markSize, bool animate) {
  SetShown(mask, true);
  SetShown(mark, true);
  if (!animate || !markImg) return;
  // The image jumps to the start size, then the tween brings it to markSize, so callers must pass
  // the size measured before any animation.
  markImg->SetSizeDelta(kMarkFrom);
  engine::DOSizeDelta(markImg, markSize, kMarkTime).SetEase(engine::Ease::InOutCirc);
}

void SignInUI::Awake() {
  BaseUI::Awake();
  // The order matters: CreateDays needs the grid and InitUIInfo needs the buttons and day 7
  // objects, all of which are found here.
  FindControls();
  CreateDays();
  InitUIInfo();
  EventCenter::Inst().AddEventListener(EventName::UpdateUIInfo, Action<>(this, &SignInUI::OnUpdateUIInfo));
}

void SignInUI::OnDestroy() {
  EventCenter::Inst().RemoveEventListener(EventName::UpdateUIInfo, Action<>(this, &SignInUI::OnUpdateUIInfo));
}

void SignInUI::FindControls() {
  if (engine::GameObject* grid = ChildObject(*this, "PanelImg/GridLayoutGroup")) gridtTrans = grid->transform();
  signInBtn = GetControl<engine::Button>("SignInBtn");
  videoBtn = GetControl<engine::Button>("VideoBtn");
  backBtn = GetControl<engine::Button>("BackBtn");
  // The diamond days take indexes 0 to 5, so a stored 6 means that day 7 has been claimed.
  day7Index = 6;
  day7MaskObj = ChildObject(*this, "PanelImg/Day7SignInItem/MaskObj");
  day7selectImgObj = ChildObject(*this, "PanelImg/Day7SignInItem/SelectObj");
  day7SelectImgTrans = Child<engine::RectTransform>(*this, "PanelImg/Day7SignInItem/SelectObj/SelectImg");
  if (day7SelectImgTrans) day7SelectImgSize = day7SelectImgTrans->sizeDelta();
  if (signInBtn) signInBtn->onClick.AddListener(WhileAlive(this, &SignInUI::OnSignIn));
  if (videoBtn) videoBtn->onClick.AddListener(WhileAlive(this, &SignInUI::OnVideo));
  if (backBtn) backBtn->onClick.AddListener([] { ShowOnly(UIName::MainUI); });
}

void SignInUI::CreateDays() {
  FillWithItems(gridtTrans.get(), "SignInItem", static_cast<int>(rewards.size()), [](engine::GameObject* go, int i) {
    if (auto* item = go->GetComponent<SignInItem>()) item->Init(i);
  });
}

// A true argument hides that button and a false one leaves it as it is; nothing here shows a
// button again.
void SignInUI::HideButtons(bool sign, bool video) {
  if (sign) SetShown(signInBtn.get(), false);
  if (video) SetShown(videoBtn.get(), false);
}

void SignInUI::InitUIInfo() {
  int i = Save().signInIndex;
  day7IsUnLock = i >= day7Index;
  SetShown(day7MaskObj.get(), day7IsUnLock);
  SetShown(day7selectImgObj.get(), day7IsUnLock);
  // At a stored 5 only the video button goes, as day 7 has no diamonds to double; at 6 both go.
  HideButtons(i > kDay7From, i > kLastDiamondIndex);
  if (!CanClaimToday()) HideButtons(true, true);
}

void SignInUI::OnUpdateUIInfo() {
  int i = Save().signInIndex;
  // Equality, so the day 7 animation plays when the index stands at 6, the value ClaimDay7 leaves.
  day7IsUnLock = i == day7Index;
  if (i > kLastDiamondIndex) {
    HideButtons(false, true);
    if (day7IsUnLock) {
      ShowClaimed(day7MaskObj.get(), day7selectImgObj.get(), day7SelectImgTrans.get(), day7SelectImgSize, true);
      HideButtons(true, false);
    }
  }
  // Covers the diamond days too: after a claim at a lower index, both buttons go once the date
  // check refuses another.
  if (!GameDataMgr::Inst().GetIsCanSignIn()) HideButtons(true, true);
}

void SignInUI::OnSignIn() {
  if (!CanClaimToday()) return;
  if (Save().signInIndex == kDay7From) {
    ClaimDay7();
  } else {
    ClaimDiamondDay(1);
  }
}

void SignInUI::OnVideo() {
  // Only the failure message depends on the screen, so only that callback holds it; the reward
  // callback works through static functions and the save.
  engine::Ref<SignInUI> self = this;
  nimb::Ads::showReardVideoAd(nimb::RewardVideoCallBack(
      [] {
        // The video was watched: the claim is paid even when the screen has closed meanwhile, unless the day
        // was claimed another way in the meantime.
        if (CanClaimToday() && Save().signInIndex <= kLastDiamondIndex) {
          // Pays double: from a stored 3 the next reward is 10, so 20 diamonds are added.
          ClaimDiamondDay(2);
        } else {
          engine::Debug::Log("SignInUI: the video came back after today's claim; nothing more is paid");
        }
      },
      [self](const std::string& message) {
        if (self) TipUI::Show(message, UI_Layer::System);
      }));
}

void SignInUI::Show() { CityAds::ShowScreenAds(CityAds::kSignIn, "isShowInterstitial_NewSign"); }

MAW_COMPONENT_NAMED(SignInUI, "City.SignInUI") {
  c.Base<BaseUI>()
      .Field("gridtTrans", &SignInUI::gridtTrans)
      .Field("signInBtn", &SignInUI::signInBtn)
      .Field("videoBtn", &SignInUI::videoBtn)
      .Field("backBtn", &SignInUI::backBtn)
      .Field("day7Index", &SignInUI::day7Index)
      .Field("day7IsUnLock", &SignInUI::day7IsUnLock)
      .Field("day7MaskObj", &SignInUI::day7MaskObj)
      .Field("day7selectImgObj", &SignInUI::day7selectImgObj)
      .Field("day7SelectImgTrans", &SignInUI::day7SelectImgTrans);
}

}  // namespace City
