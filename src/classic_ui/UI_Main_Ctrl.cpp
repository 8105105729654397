#include "classic_ui/UI_Main_Ctrl.h"

#include "engine/scene/ComponentRegistry.h"

namespace classic {

MAW_COMPONENT(UI_Main_Ctrl) { c.Base<UI_ctrl>(); }

}  // namespace classic
