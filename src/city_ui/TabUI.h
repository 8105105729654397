#pragma once
#include <array>

#include "city/ui/BaseUI.h"
#include "engine/core/Ref.h"

namespace engine {
class Toggle;
class ToggleGroup;
class Transform;
}  // namespace engine

namespace City {

// A bar of five tabs ("StickerUI", "HoleUI", "MainUI", "WorldUI", "PowerUI"): the tab turned on grows and
// shows its screen on the bottom layer; the one turned off shrinks and hides its screen.
class TabUI : public BaseUI {
 public:
  static constexpr int kTabs = 5;
  static constexpr float kOnSize = 280, kOffSize = 200, kResizeTime = 0.1f;

  std::array<engine::Ref<engine::Toggle>, kTabs> tabBtns;
  engine::Ref<engine::Transform> btnGroupTrans;
  engine::Ref<engine::ToggleGroup> btnGroup;

  // The screen of a tab (any other index: "MainUI").
  static const char* ScreenOf(int index);

 protected:
  void Awake() override;
  void Start() override;

 private:
  void OnTab(int index, bool on);
};

}  // namespace City
