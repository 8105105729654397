#pragma once
#include "classic_ui/UI_ctrl.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace classic {

// "UI_Tips": a message that rises to local y 150 over 0.8 s, then removes its own screen object. The caller
// sets the text right after ShowSubView.
class UI_Tips_Ctrl : public UI_ctrl {
 public:
  static constexpr float kRiseY = 150.0f;
  static constexpr float kRiseSeconds = 0.8f;

  engine::Ref<engine::Text> tips;

  void OnCreate() override;

 protected:
  void Start() override;
};

}  // namespace classic
