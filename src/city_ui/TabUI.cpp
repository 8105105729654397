/*
 * Turns a row of toggles into screen switching. Awake stores the toggles in child order and hooks
 * their changes, Start sets the resting sizes and opens the tab that is already on, and from then
 * on each change goes through OnTab.
 */
#include "city_ui/TabUI.h"

#include "city/ui/UIMgr.h"
#include "city/ui/UIName.h"
#include "city_ui/PanelKit.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace City {

// The indices are the child positions under BtnToggleGroup, so reordering the tabs there means
// changing these cases too. The middle tab, 2, is served by the default.
const char* TabUI::ScreenOf(int index) {
  switch (index) {
    case 0:
      return UIName::StickerUI;
    case 1:
      return UIName::HoleUI;
    case 3:
      return UIName::WorldUI;
    case 4:
      return UIName::PowerUI;
    default:
      return UIName::MainUI;
  }
}

void TabUI::Awake() {
  BaseUI::Awake();
  engine::GameObject* group = ChildObject(*this, "BtnToggleGroup");
  if (!group) return;
  btnGroupTrans = group->transform();
  btnGroup = group->GetComponent<engine::ToggleGroup>();
  const auto& kids = group->transform()->children();
  if (kids.size() < kTabs) engine::Debug::LogError("TabUI: BtnToggleGroup has fewer than five tabs");
  engine::Ref<TabUI> self = this;
  // Bounded by both counts: with three children, tabs 3 and 4 stay null, and the later code skips
  // them.
  for (int i = 0; i < kTabs && i < static_cast<int>(kids.size()); ++i) {
    engine::Toggle* toggle = kids[static_cast<size_t>(i)]->gameObject()->GetComponent<engine::Toggle>();
    tabBtns[static_cast<size_t>(i)] = toggle;
    if (toggle) toggle->onValueChanged.AddListener([self, i](bool on) {
        if (self) self->OnTab(i, on);
      });
  }
}

void TabUI::Start() {
  // Sets the resting size at once, without a tween, so the selected tab then grows from 200 to
  // 280.
  for (auto& t : tabBtns)
    if (t) engine::RectTransform::Of(t->transform())->SetSizeDelta({kOffSize, kOffSize});
  for (int i = 0; i < kTabs; ++i) {
    engine::Toggle* t = tabBtns[static_cast<size_t>(i)].get();
    if (t && t->isOn()) {
      // Called directly, so the first screen opens without waiting for a click; the break lets
      // just the first tab that is on do this.
      OnTab(i, true);
      break;
    }
  }
}

void TabUI::OnTab(int index, bool on) {
  // The index is not checked here; both callers pass loop values below kTabs.
  engine::Toggle* t = tabBtns[static_cast<size_t>(index)].get();
  if (!t) return;
  float size = on ? kOnSize : kOffSize;
  engine::DOSizeDelta(engine::RectTransform::Of(t->transform()), {size, size}, kResizeTime);
  if (on) {
    UIMgr::Inst().ShowUI(ScreenOf(index), UI_Layer::Bot);
  } else {
    UIMgr::Inst().HideUI(ScreenOf(index));
  }
}

MAW_COMPONENT_NAMED(TabUI, "City.TabUI") {
  c.Base<BaseUI>()
      .Field("tabBtns", &TabUI::tabBtns)
      .Field("btnGroupTrans", &TabUI::btnGroupTrans)
      .Field("btnGroup", &TabUI::btnGroup);
}

}  // namespace City
