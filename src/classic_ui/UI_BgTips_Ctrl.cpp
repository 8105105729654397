/*
 * Finds the message text on creation and at once schedules its own object's destruction, so no
 * caller has to close it.
 */
#include "classic_ui/UI_BgTips_Ctrl.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"

namespace classic {

void UI_BgTips_Ctrl::OnCreate() {
  UI_ctrl::OnCreate();
  tips = ViewComponent<engine::Text>("Tip");
  engine::Object::Destroy(gameObject(), kLifeSeconds);
}

MAW_COMPONENT(UI_BgTips_Ctrl) { c.Base<UI_ctrl>().Field("tips", &UI_BgTips_Ctrl::tips); }

}  // namespace classic
