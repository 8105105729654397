/*
 * A cell of the sign-in grid that takes its state from the save's signInIndex. Init draws it as
 * claimed or unclaimed without animation; later claims reach it through the UpdateUIInfo event.
 * The listener is added in Awake and removed in OnDestroy, and both must name the same method for
 * the removal to match.
 */
#include "city_ui/SignInItem.h"

#include "city_foundation/EventCenter.h"
#include "city_foundation/EventName.h"
#include "city_foundation/data/GameDataMgr.h"
#include "city_ui/CityLabels.h"
#include "city_ui/PanelKit.h"
#include "city_ui/SignInUI.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace City {

void SignInItem::Awake() {
  signTxt = Child<engine::Text>(*this, "SignTxt");
  signDayImg = Child<engine::Image>(*this, "SignDayImg");
  maskObj = ChildObject(*this, "MaskObj");
  selectObj = ChildObject(*this, "SelectObj");
  selectImgTrans = Child<engine::RectTransform>(*this, "SelectObj/SelectImg");
  // Read before any animation changes it, because ShowClaimed sets a smaller or larger start size
  // and needs this one as the end of the tween.
  if (selectImgTrans) selectImgSize = selectImgTrans->sizeDelta();
  EventCenter::Inst().AddEventListener(EventName::UpdateUIInfo, Action<>(this, &SignInItem::OnUpdateUIInfo));
}

void SignInItem::OnDestroy() {
  EventCenter::Inst().RemoveEventListener(EventName::UpdateUIInfo, Action<>(this, &SignInItem::OnUpdateUIInfo));
}

void SignInItem::Init(int index) {
  itemIndex = index;
  // Both indexes count from 0: a stored 2 marks items 0, 1 and 2 as claimed, and a stored -1 marks
  // none.
  isUnLock = GameDataMgr::Inst().SaveData.signInIndex >= index;
  // The index is not checked here, so callers must keep it within 0 to 5, the range of the rewards
  // table.
  if (signTxt) signTxt->SetText(NumText(SignInUI::rewards[static_cast<size_t>(index)]));
  if (signDayImg) signDayImg->SetSprite(UiPicture("day" + NumText(index), "Img/SignUI/day" + NumText(index)));
  if (auto* day = Child<engine::Text>(*this, "DayTxt", false))
    day->SetText(CityLabels::Inst().Format("SignInItem/DayTxt", NumText(index + 1)));
  if (isUnLock) {
    SignInUI::ShowClaimed(maskObj.get(), selectObj.get(), selectImgTrans.get(), selectImgSize, false);
  } else {
    SetShown(maskObj.get(), false);
    SetShown(selectObj.get(), false);
  }
}

void SignInItem::OnUpdateUIInfo() {
  // Equality, unlike the >= in Init: when a claim moves the stored index to 3, item 3 alone
  // animates and items 0 to 2 keep the look they have.
  isUnLock = GameDataMgr::Inst().SaveData.signInIndex == itemIndex;
  if (isUnLock) SignInUI::ShowClaimed(maskObj.get(), selectObj.get(), selectImgTrans.get(), selectImgSize, true);
}

MAW_COMPONENT_NAMED(SignInItem, "City.SignInItem") {
  c.Field("itemIndex", &SignInItem::itemIndex)
      .Field("isUnLock", &SignInItem::isUnLock)
      .Field("signTxt", &SignInItem::signTxt)
      .Field("signDayImg", &SignInItem::signDayImg)
      .Field("maskObj", &SignInItem::maskObj)
      .Field("selectObj", &SignInItem::selectObj)
      .Field("selectImgTrans", &SignInItem::selectImgTrans);
}

}  // namespace City
