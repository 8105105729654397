/*
 * Runs one entry of the skin store, from filling in its picture and price to paying for it and
 * making it the skin in use. Awake finds the child controls and hooks up the three buttons, and
 * Init then ties the item to a skin index, on which price, currency and lock state depend. A press
 * leads straight to Select, or through Buy, which pays, unlocks and then selects. The items share
 * curItem, so that selecting one can take the highlight off the one before. Balances, unlocks and
 * the chosen index are kept through GameDataMgr.
 */
#include "city_ui/ClassicHoleItem.h"

#include "city_foundation/Common.h"
#include "city_foundation/EventCenter.h"
#include "city_foundation/EventName.h"
#include "city_foundation/MusicMgr.h"
#include "city_foundation/data/GameDataMgr.h"
#include "city_ui/PanelKit.h"
#include "city_ui/TipUI.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace City {

engine::Ref<ClassicHoleItem> ClassicHoleItem::curItem;

void ClassicHoleItem::Awake() {
  selectItemBtn = GetComponent<engine::Button>();
  nameTxt = Child<engine::Text>(*this, "NameTxt");
  shadowTxt = Child<engine::Text>(*this, "NameShadowTxt");
  skinImg = Child<engine::Image>(*this, "SkinImg");
  maskObj = ChildObject(*this, "MaskObj");
  selectObj = ChildObject(*this, "SelectObj");
  coinPriceObj = ChildObject(*this, "CoinPriceBtn");
  diamonPriceObj = ChildObject(*this, "DiamonPriceBtn");
  coinPriceBtn = Child<engine::Button>(*this, "CoinPriceBtn");
  diamonPriceBtn = Child<engine::Button>(*this, "DiamonPriceBtn");
  coinPriceTxt = Child<engine::Text>(*this, "CoinPriceBtn/PriceTxt");
  diamonPriceTxt = Child<engine::Text>(*this, "DiamonPriceBtn/PriceTxt");
  if (selectItemBtn) selectItemBtn->onClick.AddListener(WhileAlive(this, &ClassicHoleItem::OnClickSelectItemBtn));
  if (coinPriceBtn) coinPriceBtn->onClick.AddListener(WhileAlive(this, &ClassicHoleItem::OnClickCoinPriceBtn));
  if (diamonPriceBtn) diamonPriceBtn->onClick.AddListener(WhileAlive(this, &ClassicHoleItem::OnClickDaimonBtn));
}

void ClassicHoleItem::Init(int i) {
  index = i;
  isUnLock = GameDataMgr::Inst().GetClassicIsUnLockByIndex(i);
  const Data::ClassicSkinData* row = RowAt(Common::Inst().classicSkinList, i);
  std::string name = row ? row->name : std::string();
  // Both copies of the name are filled in but hidden, so the entry shows its picture without a
  // caption.
  for (engine::Text* t : {nameTxt.get(), shadowTxt.get()}) {
    if (!t) continue;
    t->SetText(name);
    SetShown(t, false);
  }
  // The index is part of both names: skin 2 asks for "ClassicSkin2" and "Img/HoleUI/ClassicSkin2".
  if (skinImg) skinImg->SetSprite(UiPicture("ClassicSkin" + NumText(i), "Img/HoleUI/ClassicSkin" + NumText(i)));
  if (coinPriceTxt) coinPriceTxt->SetText(NumText(row ? row->coinPrice : 0));
  if (diamonPriceTxt) diamonPriceTxt->SetText(NumText(row ? row->diamonPrice : 0));
  bool selected = i == GameDataMgr::Inst().SaveData.skinIndex;
  SetShown(selectObj.get(), selected);
  // Only the item in use claims curItem, so the order in which the items are initialised does not
  // matter.
  if (selected) curItem = this;
  SetShowByIsUnLock(isUnLock);
}

// Changes only what is shown; isUnLock stays as it was. At most one price button is visible: a
// locked skin 5 shows the coin price, a locked skin 6 the diamond price, and an unlocked skin
// neither.
void ClassicHoleItem::SetShowByIsUnLock(bool unlocked) {
  SetShown(maskObj.get(), !unlocked);
  SetShown(coinPriceObj.get(), !unlocked && SoldForCoins());
  SetShown(diamonPriceObj.get(), !unlocked && !SoldForCoins());
}

void ClassicHoleItem::Select() {
  MusicMgr::Inst().PlaySound("UI_Click");
  // The old highlight goes off before the new one comes on, so pressing the item that is already
  // selected leaves it highlighted.
  if (curItem) SetShown(curItem->selectObj.get(), false);
  curItem = this;
  SetShown(selectObj.get(), true);
  SetShowByIsUnLock(true);
  GameDataMgr::Inst().SaveData.skinIndex = index;
  GameDataMgr::Inst().SaveToLocal();
  // Fired after the index is stored, so a listener that reads skinIndex finds the new skin.
  EventCenter::Inst().EventTrigger(EventName::UpdateSkin);
}

void ClassicHoleItem::OnClickSelectItemBtn() {
  if (isUnLock) {
    Select();
  } else {
    Buy(SoldForCoins());
  }
}

void ClassicHoleItem::OnClickCoinPriceBtn() { Buy(true); }

void ClassicHoleItem::OnClickDaimonBtn() { Buy(false); }

// Counts on the item being locked: the price buttons are hidden for an unlocked skin, and
// OnClickSelectItemBtn sends such a skin to Select. A missing row or too small a balance returns
// before anything is changed.
void ClassicHoleItem::Buy(bool withCoins) {
  MusicMgr::Inst().PlaySound("UI_Click");
  const Data::ClassicSkinData* row = RowAt(Common::Inst().classicSkinList, index);
  if (!row) {
    engine::Debug::LogError("ClassicHoleItem: no skin row " + NumText(index));
    return;
  }
  SaveData& save = GameDataMgr::Inst().SaveData;
  // A reference, so that the subtraction below lands in the save data itself and not in a copy.
  int& owned = withCoins ? save.coin : save.diamond;
  int price = withCoins ? row->coinPrice : row->diamonPrice;
  // A balance equal to the price is enough: 100 coins buy a skin at 100 and leave 0.
  if (owned < price) {
    TipUI::Show(withCoins ? "当前金币不足" : "当前钻石不足", UI_Layer::System);
    return;
  }
  owned -= price;
  GameDataMgr::Inst().SetSkinIsUnLockArrByIndex(index, true);
  GameDataMgr::Inst().SaveToLocal();
  // Set along with the saved unlock, so the next press on this item selects it instead of charging
  // again.
  isUnLock = true;
  Select();
  // Select announces only the skin; this event makes the wallet counters, such as those of HoleUI,
  // read the reduced balance.
  EventCenter::Inst().EventTrigger(EventName::UpdateUIInfo);
}

MAW_COMPONENT_NAMED(ClassicHoleItem, "City.ClassicHoleItem") {
  c.Field("index", &ClassicHoleItem::index)
      .Field("isUnLock", &ClassicHoleItem::isUnLock)
      .Field("selectItemBtn", &ClassicHoleItem::selectItemBtn)
      .Field("nameTxt", &ClassicHoleItem::nameTxt)
      .Field("shadowTxt", &ClassicHoleItem::shadowTxt)
      .Field("skinImg", &ClassicHoleItem::skinImg)
      .Field("maskObj", &ClassicHoleItem::maskObj)
      .Field("selectObj", &ClassicHoleItem::selectObj)
      .Field("coinPriceObj", &ClassicHoleItem::coinPriceObj)
      .Field("diamonPriceObj", &ClassicHoleItem::diamonPriceObj)
      .Field("coinPriceTxt", &ClassicHoleItem::coinPriceTxt)
      .Field("diamonPriceTxt", &ClassicHoleItem::diamonPriceTxt);
}

}  // namespace City
