#pragma once
#include "city/ui/BaseUI.h"
#include "engine/core/Ref.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace City {

// The pre-match loading bar: fills at 2 per second up to Common.AINumber (3.5 s for 7), counting the
// opponents, then shows the countdown "GuideUI" on the top layer and hides itself.
class GameLoadingUI : public BaseUI {
 public:
  engine::Ref<engine::Slider> loadBar;
  engine::Ref<engine::Text> loadTxt;

 protected:
  void Awake() override;
  void Update() override;

 private:
  bool done_ = false;
};

}  // namespace City
