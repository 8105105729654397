#pragma once
#include <vector>

#include "classic_ui/UI_ctrl.h"
#include "engine/core/Ref.h"

namespace classic {

// "UI_Game", the in-level HUD.
class UI_Game_Ctrl : public UI_ctrl {
 public:
  // The children of "Root_Eat" in sibling order; a fire button's index in this list is its item kind.
  std::vector<engine::Ref<engine::GameObject>> Eats;

  // The item kind of a fire button: its index in Eats, or -1 when it is not listed.
  int EatIndexOf(const engine::GameObject* button) const;
};

}  // namespace classic
