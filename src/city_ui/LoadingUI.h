#pragma once
#include "city/ui/BaseUI.h"
#include "engine/core/Ref.h"

namespace engine {
class Slider;
}

namespace City {

// A plain loading bar (no flow opens it): it fills at 0.3 per second up to 1, then IsOver is true.
class LoadingUI : public BaseUI {
 public:
  static constexpr float kRate = 0.3f;
  engine::Ref<engine::Slider> loadBar;
  float loadTime = 0;
  bool IsOver() const { return isOver_; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  bool isOver_ = false;
};

}  // namespace City
