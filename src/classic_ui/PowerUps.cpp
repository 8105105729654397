/*
 * Connects three reward buttons to values in Common; each callback changes its value before it
 * calls refresh, so the screen redraws with the new state.
 */
#include "classic_ui/PowerUps.h"

#include "classic/Common.h"
#include "classic_ui/UI_ctrl.h"

namespace classic {

void PowerUps::Wire(UI_ctrl& screen, int Common::*timer, std::function<void()> refresh) {
  // Captured by value, so both outlast this call.
  screen.add_reward_button("Btn_Duration", [timer, refresh] {
    Common::Instance().*timer += 5;
    refresh();
  });
  screen.add_reward_button("Btn_Magnet", [refresh] {
    Common::Instance()._isMagnet = true;
    refresh();
  });
  screen.add_reward_button("Btn_Speed", [refresh] {
    Common::Instance()._isaddSpeed = true;
    refresh();
  });
}

}  // namespace classic
