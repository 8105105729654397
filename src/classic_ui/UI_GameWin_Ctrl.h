#pragma once
#include "classic_ui/UI_ctrl.h"

namespace classic {

// "UI_GameWin", the run's result screen: the base screen behaviour for now (elements indexed, nothing wired).
class UI_GameWin_Ctrl : public UI_ctrl {};

}  // namespace classic
