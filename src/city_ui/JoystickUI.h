#pragma once
#include "city/ui/BaseUI.h"
#include "engine/core/Ref.h"

namespace engine {
class BaseEventData;
class Image;
}  // namespace engine

namespace City {

enum class E_JoystickType { Normal = 0, CanChangePos = 1, CanMove = 2 };

// The on-screen joystick: the base appears where the finger goes down on "imgTouchRect", the knob follows the
// drag within the base's radius, and every drag fires "CheckDir" with the unit direction; release fires zero.
class JoystickUI : public BaseUI {
 public:
  E_JoystickType joystickType = E_JoystickType::CanChangePos;
  float maxL = 180;
  engine::Ref<engine::Image> imgTouchRect;
  engine::Ref<engine::Image> imgBk;
  engine::Ref<engine::Image> imgControl;

 protected:
  void Start() override;

 private:
  void OnPointerDown(engine::BaseEventData& data);
  void OnDrag(engine::BaseEventData& data);
  void OnPointerUp(engine::BaseEventData& data);
};

}  // namespace City
