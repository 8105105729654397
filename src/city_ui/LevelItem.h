#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace City {

// One row of the level list ("LevItem"): the level's picture and label, the selected or not-selected look, and
// when locked the lock overlay; only the first level's row ever shows its diamond price.
class LevelItem : public engine::Component {
 public:
  // The row shown as selected (a checked reference: it reads empty once its list is gone).
  static engine::Ref<LevelItem> curLevItem;

  int index = 0;
  bool isUnLock = false;
  engine::Ref<engine::GameObject> selectedObj, noSelectedObj, maskObj, priceBtnObj;
  engine::Ref<engine::Button> priceBtn, selectItemBtn;
  engine::Ref<engine::Text> priceTxt, lableTxt;
  engine::Ref<engine::Image> levItemImg;

  LevelItem() { DisableFrameHooks(); }

  void Init(int index);
  void SetShowByIsUnLock(bool unlocked);
  void SetSelected(bool selected);

  void OnClickSelectItemBtn();
  void OnClickPriceBtn();

 protected:
  void Awake() override;
};

}  // namespace City
