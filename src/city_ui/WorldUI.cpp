#include "city_ui/WorldUI.h"

#include "city/ui/UIName.h"
#include "city_foundation/Common.h"
#include "city_foundation/EventCenter.h"
#include "city_foundation/EventName.h"
#include "city_ui/CityAds.h"
#include "city_ui/LevelItem.h"
#include "city_ui/PanelKit.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace City {

// The list's layout places each row at its own height plus the spacing (a row carries its own picture and
// button, so it cannot be a zero-height slot), so the content holds that pitch for every row plus the top inset.
// The spacing alone times the rows, plus the inset, would fit the rows only with a spacing as long as all of them
// together, leaving gaps of that size between them.
float WorldUI::ContentHeight(const engine::VerticalLayoutGroup& layout, float rowHeight, int count) {
  // Counts one spacing per row: three rows of 100 with spacing 20 and a top inset of 10 give 120 *
  // 3 + 10 = 370.
  return (rowHeight + layout.spacing()) * static_cast<float>(count) + static_cast<float>(layout.padding().top);
}

void WorldUI::Awake() {
  BaseUI::Awake();
  // Taken once, so levels added to the list later get no row on this screen.
  levelCount = static_cast<int>(Common::Inst().levelItemList.size());
  levelSr = GetControl<engine::ScrollRect>("ScrollLevel");
  // Without a scroll view or content the layout stays null, and CreateRows then does nothing.
  if (levelSr && levelSr->content())
    verticalLayout = levelSr->content()->gameObject()->GetComponent<engine::VerticalLayoutGroup>();
  diamonTxt = GetControl<engine::Text>("DiamonTxt");
  closeBtn = GetControl<engine::Button>("CloseBtn");
  CreateRows();
  if (closeBtn) closeBtn->onClick.AddListener([] { ShowOnly(UIName::MainUI); });
  // Draws the first value directly, since the listener added below only answers later events.
  RefreshDiamonds();
  EventCenter::Inst().AddEventListener(EventName::UpdateUIInfo, Action<>(this, &WorldUI::RefreshDiamonds));
}

void WorldUI::OnDestroy() {
  // Must match the pair registered in Awake, or the event would still call a destroyed screen.
  EventCenter::Inst().RemoveEventListener(EventName::UpdateUIInfo, Action<>(this, &WorldUI::RefreshDiamonds));
}

void WorldUI::CreateRows() {
  if (!verticalLayout) return;
  engine::Transform* content = verticalLayout->transform();
  float rowHeight = 0;
  FillWithItems(content, "LevItem", levelCount, [&rowHeight](engine::GameObject* go, int i) {
    // Each row overwrites the captured height, so the last one counts for all and the rows need
    // equal heights. With no rows it stays 0, and the content is as high as the top inset.
    rowHeight = engine::RectTransform::Of(go->transform())->sizeDelta().y;
    if (auto* item = go->GetComponent<LevelItem>()) item->Init(i);
  });
  engine::RectTransform::Of(content)->SetSizeDelta({0, ContentHeight(*verticalLayout, rowHeight, levelCount)});
}

void WorldUI::RefreshDiamonds() { ShowWallet(nullptr, diamonTxt.get()); }

void WorldUI::Show() { CityAds::ShowScreenAds(CityAds::kLevels, "isShowInterstitial_NewLevel"); }

MAW_COMPONENT_NAMED(WorldUI, "City.WorldUI") {
  c.Base<BaseUI>()
      .Field("levelSr", &WorldUI::levelSr)
      .Field("verticalLayout", &WorldUI::verticalLayout)
      .Field("levelCount", &WorldUI::levelCount)
      .Field("levelCol", &WorldUI::levelCol)
      .Field("diamonTxt", &WorldUI::diamonTxt)
      .Field("closeBtn", &WorldUI::closeBtn);
}

}  // namespace City
