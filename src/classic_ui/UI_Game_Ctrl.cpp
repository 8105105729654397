#include "classic_ui/UI_Game_Ctrl.h"

#include "engine/scene/ComponentRegistry.h"

namespace classic {

MAW_COMPONENT(UI_Game_Ctrl) { c.Base<UI_ctrl>(); }

}  // namespace classic
