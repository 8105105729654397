/*
 * Builds the skin store: one ClassicHoleItem for each row of classicSkinList, in a scrolling grid,
 * with the wallet counters above the selling logic of the items. Awake looks up the controls,
 * creates the items and subscribes to UpdateUIInfo, which an item fires after a purchase, so the
 * counters follow without the two classes calling each other. OnDestroy ends that subscription.
 */
#include "city_ui/HoleUI.h"

#include <cmath>

#include "city/ui/UIName.h"
#include "city_foundation/Common.h"
#include "city_foundation/EventCenter.h"
#include "city_foundation/EventName.h"
#include "city_ui/CityAds.h"
#include "city_ui/ClassicHoleItem.h"
#include "city_ui/PanelKit.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace City {

float HoleUI::ContentHeight(const engine::GridLayoutGroup& grid, int count, float columns) {
  // Dividing as floats and rounding up gives a partly filled last row its full height. For 7 items
  // in 3 columns, 2.33 becomes 3 rows; with cells 100 high, spacing 10 and a top padding of 20 the
  // height is 110 * 3 + 20 = 350. The column count must not be 0.
  float rows = std::ceil(static_cast<float>(count) / columns);
  return (grid.cellSize().y + grid.spacing().y) * rows + static_cast<float>(grid.padding().top);
}

void HoleUI::Awake() {
  BaseUI::Awake();
  classicCount = static_cast<int>(Common::Inst().classicSkinList.size());
  classicSr = GetControl<engine::ScrollRect>("ScrollClassic");
  if (classicSr && classicSr->content()) gridLayout = classicSr->content()->gameObject()->GetComponent<engine::GridLayoutGroup>();
  coinTxt = GetControl<engine::Text>("CoinTxt");
  diamonTxt = GetControl<engine::Text>("DiamonTxt");
  closeBtn = GetControl<engine::Button>("CloseBtn");
  // Needs classicCount and gridLayout from the lines above; without a grid it creates nothing.
  CreateItems();
  RefreshCounters();
  EventCenter::Inst().AddEventListener(EventName::UpdateUIInfo, Action<>(this, &HoleUI::RefreshCounters));
  if (closeBtn) closeBtn->onClick.AddListener([] { ShowOnly(UIName::MainUI); });
}

void HoleUI::OnDestroy() {
  EventCenter::Inst().RemoveEventListener(EventName::UpdateUIInfo, Action<>(this, &HoleUI::RefreshCounters));
}

void HoleUI::CreateItems() {
  if (!gridLayout) return;
  engine::Transform* content = gridLayout->transform();
  FillWithItems(content, "ClassicHoleItem", classicCount, [](engine::GameObject* go, int i) {
    // The position in the grid is also the index of the skin row, so the items appear in the order
    // of classicSkinList.
    if (auto* item = go->GetComponent<ClassicHoleItem>()) item->Init(i);
  });
  // The height follows the number of items, so that the scroll view can reach the last row.
  engine::RectTransform::Of(content)->SetSizeDelta({0, ContentHeight(*gridLayout, classicCount, classicCol)});
}

void HoleUI::RefreshCounters() { ShowWallet(coinTxt.get(), diamonTxt.get()); }

void HoleUI::Show() { CityAds::ShowScreenAds(CityAds::kStore, "isShowInterstitial_NewStore"); }

MAW_COMPONENT_NAMED(HoleUI, "City.HoleUI") {
  c.Base<BaseUI>()
      .Field("classicSr", &HoleUI::classicSr)
      .Field("gridLayout", &HoleUI::gridLayout)
      .Field("classicCount", &HoleUI::classicCount)
      .Field("classicCol", &HoleUI::classicCol)
      .Field("coinTxt", &HoleUI::coinTxt)
      .Field("diamonTxt", &HoleUI::diamonTxt)
      .Field("closeBtn", &HoleUI::closeBtn);
}

}  // namespace City
