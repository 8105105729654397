#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace City {

// One skin of the store: its picture, the selected highlight, and when locked the lock overlay with the price
// button of its currency (skins 0-5 coins, 6 and later diamonds). A press selects an unlocked skin or buys a
// locked one (and selects it).
class ClassicHoleItem : public engine::Component {
 public:
  static constexpr int kLastCoinSkin = 5;
  // The item shown as selected (a checked reference: it reads empty once its store is gone).
  static engine::Ref<ClassicHoleItem> curItem;

  int index = 0;
  bool isUnLock = false;
  engine::Ref<engine::Button> selectItemBtn;
  engine::Ref<engine::Text> nameTxt, shadowTxt;
  engine::Ref<engine::Image> skinImg;
  engine::Ref<engine::GameObject> maskObj, selectObj;
  engine::Ref<engine::GameObject> coinPriceObj, diamonPriceObj;
  engine::Ref<engine::Button> coinPriceBtn, diamonPriceBtn;
  engine::Ref<engine::Text> coinPriceTxt, diamonPriceTxt;

  ClassicHoleItem() { DisableFrameHooks(); }

  void Init(int index);
  void SetShowByIsUnLock(bool unlocked);
  bool SoldForCoins() const { return index <= kLastCoinSkin; }

  void OnClickSelectItemBtn();
  void OnClickCoinPriceBtn();
  void OnClickDaimonBtn();

 protected:
  void Awake() override;

 private:
  void Select();
  void Buy(bool withCoins);
};

}  // namespace City
