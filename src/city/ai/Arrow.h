#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class Image;
}

namespace City {

// One off-screen arrow: its child "Icon" pops in (1 s, ease out back) and out (0.5 s) as it is shown and hidden.
class Arrow : public engine::Component {
 public:
  engine::Ref<engine::Image> arrowImg;
  bool isShown = false;

  Arrow() { DisableFrameHooks(); }
  void Show();
  void Hide();
  void SetIconPosition(engine::Vector3 position, engine::Quaternion rotation);

 protected:
  void Awake() override;
};

}  // namespace City
