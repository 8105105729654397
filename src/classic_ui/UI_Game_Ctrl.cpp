#include "classic_ui/UI_Game_Ctrl.h"

#include "engine/scene/ComponentRegistry.h"

namespace classic {

int UI_Game_Ctrl::EatIndexOf(const engine::GameObject* button) const {
  for (size_t i = 0; i < Eats.size(); ++i) {
    if (Eats[i].get() == button) return static_cast<int>(i);
  }
  return -1;
}

MAW_COMPONENT(UI_Game_Ctrl) { c.Base<UI_ctrl>(); }

}  // namespace classic
