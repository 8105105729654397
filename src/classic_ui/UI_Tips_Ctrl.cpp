/*
 * Floats a message upward and destroys its own object when the move ends, or at once when the text
 * is missing, since then no tween would exist to end it.
 */
#include "classic_ui/UI_Tips_Ctrl.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Text.h"

namespace classic {

void UI_Tips_Ctrl::OnCreate() {
  UI_ctrl::OnCreate();
  tips = ViewComponent<engine::Text>("TipsText");
}

void UI_Tips_Ctrl::Start() {
  engine::GameObject* self = gameObject();
  if (!tips) {
    engine::Object::Destroy(self);
    return;
  }
  engine::DOLocalMoveY(tips->transform(), kRiseY, kRiseSeconds).SetTarget(self).OnComplete([self] {
    engine::Object::Destroy(self);
  });
}

MAW_COMPONENT(UI_Tips_Ctrl) { c.Base<UI_ctrl>().Field("tips", &UI_Tips_Ctrl::tips); }

}  // namespace classic
