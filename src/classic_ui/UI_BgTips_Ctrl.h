#pragma once
#include "classic_ui/UI_ctrl.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace classic {

// "UI_BgTips": a message over a background that removes its own screen object 1.5 s after creation. The caller
// sets the text.
class UI_BgTips_Ctrl : public UI_ctrl {
 public:
  static constexpr float kLifeSeconds = 1.5f;

  engine::Ref<engine::Text> tips;

  void OnCreate() override;
};

}  // namespace classic
