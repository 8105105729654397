#pragma once
#include <functional>

namespace classic {

class Common;
class UI_ctrl;

// The one-run power-ups that the menu and the HUD both offer for a rewarded video ("Btn_Duration",
// "Btn_Magnet", "Btn_Speed"): five more seconds on the given timer (taken again and again), the magnet and the
// speed (their buttons hide once taken); after each reward the screen refreshes.
struct PowerUps {
  static void Wire(UI_ctrl& screen, int Common::*timer, std::function<void()> refresh);
};

}  // namespace classic
