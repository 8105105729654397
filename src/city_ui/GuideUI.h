#pragma once
#include <limits>

#include "city/ui/BaseUI.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace City {

// The pre-match countdown: 3, 2, 1, "Go!", a second each; then the match runs (Common.isGame), "GamingUI"
// opens on the middle layer and this panel hides.
class GuideUI : public BaseUI {
 public:
  float secound = 4;
  float nextTime = 1;
  engine::Ref<engine::Text> timerTxt;
  float waitTime = std::numeric_limits<float>::infinity();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
};

}  // namespace City
