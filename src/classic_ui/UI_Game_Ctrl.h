#pragma once
#include "classic_ui/UI_ctrl.h"

namespace classic {

// "UI_Game": the base screen behaviour for now (elements indexed, nothing wired).
class UI_Game_Ctrl : public UI_ctrl {};

}  // namespace classic
