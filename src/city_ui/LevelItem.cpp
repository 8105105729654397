/*
 * Fills one level row from the save data and the level table and answers its two buttons. Awake
 * finds the child objects and has to run before Init, which fills them and skips the texts and the
 * picture if they were not found. Buying a level ends in the same method as tapping an unlocked
 * one, so both routes select, save and announce the level alike. The rows share curLevItem,
 * through which a newly chosen row clears the look of the former one.
 */
#include "city_ui/LevelItem.h"

#include "city_foundation/Common.h"
#include "city_foundation/EventCenter.h"
#include "city_foundation/EventName.h"
#include "city_foundation/MusicMgr.h"
#include "city_foundation/data/GameDataMgr.h"
#include "city_ui/PanelKit.h"
#include "city_ui/TipUI.h"
#include "engine/core/Application.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace City {

engine::Ref<LevelItem> LevelItem::curLevItem;

void LevelItem::Awake() {
  selectedObj = ChildObject(*this, "SelectedObj");
  noSelectedObj = ChildObject(*this, "NoSelectedObj");
  maskObj = ChildObject(*this, "MaskObj");
  priceBtnObj = ChildObject(*this, "PriceBtn");
  priceBtn = Child<engine::Button>(*this, "PriceBtn");
  priceTxt = Child<engine::Text>(*this, "PriceBtn/PriceTxt");
  lableTxt = Child<engine::Text>(*this, "LableImg/LableTxt");
  levItemImg = GetComponent<engine::Image>();
  selectItemBtn = GetComponent<engine::Button>();
  if (selectItemBtn) selectItemBtn->onClick.AddListener(WhileAlive(this, &LevelItem::OnClickSelectItemBtn));
  if (priceBtn) priceBtn->onClick.AddListener(WhileAlive(this, &LevelItem::OnClickPriceBtn));
}

void LevelItem::Init(int i) {
  index = i;
  isUnLock = GameDataMgr::Inst().GetLevIsUnLockByIndex(i);
  // An index without a row in the table still gives a usable item, with an empty label and a price
  // of 0.
  const Data::LevelItemData* row = RowAt(Common::Inst().levelItemList, i);
  if (lableTxt) lableTxt->SetText(row ? row->LableFor(engine::Application::systemLanguage()) : std::string());
  if (levItemImg) levItemImg->SetSprite(UiPicture("Lev" + NumText(i), "Img/WorldUI/Lev" + NumText(i)));
  if (priceTxt) priceTxt->SetText(NumText(row ? row->diamonPrice : 0));
  bool selected = i == GameDataMgr::Inst().SaveData.levelIndex;
  SetSelected(selected);
  // Only the row matching the saved level claims the shared reference; the others must leave it
  // alone or the last one built would win.
  if (selected) curLevItem = this;
  SetShowByIsUnLock(isUnLock);
}

void LevelItem::SetSelected(bool selected) {
  SetShown(selectedObj.get(), selected);
  SetShown(noSelectedObj.get(), !selected);
}

void LevelItem::SetShowByIsUnLock(bool unlocked) {
  SetShown(maskObj.get(), !unlocked);
  // Only the first level can ever show its price: the later ones cannot be bought here.
  SetShown(priceBtnObj.get(), !unlocked && index < 1);
}

void LevelItem::OnClickSelectItemBtn() {
  MusicMgr::Inst().PlaySound("UI_Click");
  // Tests the row's own copy of the lock state, taken in Init and changed after that only by a
  // purchase.
  if (!isUnLock) {
    TipUI::Show("关卡未解锁~", UI_Layer::Bot);
    return;
  }
  // The old row is cleared before the new one is set, because both may be the same: in the other
  // order, tapping the selected row again would leave it looking unselected.
  if (curLevItem) curLevItem->SetSelected(false);
  curLevItem = this;
  SetSelected(true);
  SetShowByIsUnLock(true);
  // The index is stored before the event goes out, so listeners to UpdateLevel that read the save
  // find the new level.
  GameDataMgr::Inst().SaveData.levelIndex = index;
  GameDataMgr::Inst().SaveToLocal();
  EventCenter::Inst().EventTrigger(EventName::UpdateLevel);
}

void LevelItem::OnClickPriceBtn() {
  const Data::LevelItemData* row = RowAt(Common::Inst().levelItemList, index);
  SaveData& save = GameDataMgr::Inst().SaveData;
  // Too few diamonds ends the tap with no change and no message. An exact balance is enough: 50
  // against a price of 50 leaves 0.
  if (!row || save.diamond < row->diamonPrice) return;
  save.diamond -= row->diamonPrice;
  GameDataMgr::Inst().SetLevIsUnLockArrByIndex(index, true);
  GameDataMgr::Inst().SaveToLocal();
  // Has to be set before the call below, which would otherwise stop at its lock check and show the
  // tip.
  isUnLock = true;
  OnClickSelectItemBtn();
  // Lets open counters, such as those of MainUI, show the reduced diamonds.
  EventCenter::Inst().EventTrigger(EventName::UpdateUIInfo);
}

MAW_COMPONENT_NAMED(LevelItem, "City.LevelItem") {
  c.Field("index", &LevelItem::index)
      .Field("isUnLock", &LevelItem::isUnLock)
      .Field("selectedObj", &LevelItem::selectedObj)
      .Field("noSelectedObj", &LevelItem::noSelectedObj)
      .Field("maskObj", &LevelItem::maskObj)
      .Field("priceBtnObj", &LevelItem::priceBtnObj)
      .Field("priceBtn", &LevelItem::priceBtn)
      .Field("priceTxt", &LevelItem::priceTxt)
      .Field("levItemImg", &LevelItem::levItemImg)
      .Field("lableTxt", &LevelItem::lableTxt)
      .Field("selectItemBtn", &LevelItem::selectItemBtn);
}

}  // namespace City
