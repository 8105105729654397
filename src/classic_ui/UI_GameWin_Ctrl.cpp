#include "classic_ui/UI_GameWin_Ctrl.h"

#include "engine/scene/ComponentRegistry.h"

namespace classic {

MAW_COMPONENT(UI_GameWin_Ctrl) { c.Base<UI_ctrl>(); }

}  // namespace classic
