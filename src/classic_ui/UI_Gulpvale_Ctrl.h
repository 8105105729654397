#pragma once
#include "classic_ui/UI_ctrl.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

namespace classic {

// "UI_Gulpvale", the invitation to the City mode that the menu shows now and then: a panel that pops in, a
// start button that opens the City scene (and remembers that the player accepted), and a close button.
class UI_Gulpvale_Ctrl : public UI_ctrl {
 public:
  static constexpr const char* kCityScene = "cityScenesMain";

  engine::Ref<engine::Button> startBtn, closeBtn;
  engine::Ref<engine::GameObject> panleTrans;

  void OnCreate() override;

 protected:
  void Start() override;
};

}  // namespace classic
