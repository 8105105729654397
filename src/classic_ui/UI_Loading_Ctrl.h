#pragma once
#include <memory>
#include <string>

#include "classic_ui/UI_ctrl.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

namespace classic {

// "UI_Loading": a bar that fills at 0.3 per second (about 3.3 s) with a runner along it; the preload waits for
// isOver and for the page start-up. The web start-up's downloads hold the bar back, and a page it cannot fetch
// stops it with the message "Error". Its images come from the built-in resources, as the page "ui" is not read
// yet while it shows.
class UI_Loading_Ctrl : public UI_ctrl {
 public:
  static constexpr float kFillPerSecond = 0.3f;
  static constexpr const char* kImageFolder = "UGUI/UI_Images/";

  engine::Ref<engine::Image> SliderBar;
  engine::Ref<engine::GameObject> cat;
  float loadSchedule = 0.0f;
  bool isOver = false;

  void OnCreate() override;
  void ResetText() override;
  std::shared_ptr<engine::Sprite> updateLanguage(const std::string& path) override;

 protected:
  void Update() override;

 private:
  void ShowSetupError();

  float paced_ = 0.0f;  // where the bar's own pace has got to
};

}  // namespace classic
