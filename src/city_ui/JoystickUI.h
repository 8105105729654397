#pragma once
#include "city/ui/BaseUI.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {
class BaseEventData;
class Image;
}  // namespace engine

namespace City {

enum class E_JoystickType { Normal = 0, CanChangePos = 1, CanMove = 2 };

// The on-screen joystick: Normal stays where the template puts it; CanChangePos appears where the finger goes
// down on "imgTouchRect" and hides on release; CanMove also drags its base along when the finger goes past
// the radius. The knob follows the drag within the base's radius, and every drag fires "CheckDir" with the
// unit direction (zero for a drag on the centre); release fires zero.
class JoystickUI : public BaseUI {
 public:
  E_JoystickType joystickType = E_JoystickType::CanChangePos;
  float maxL = 180;
  engine::Ref<engine::Image> imgTouchRect;
  engine::Ref<engine::Image> imgBk;
  engine::Ref<engine::Image> imgControl;

  // Where a drag to p (in the base's coordinates) puts the knob, how far it moves the base, and the direction
  // it reports.
  struct Follow {
    engine::Vector2 knob, baseShift, dir;
  };
  static Follow DragTo(engine::Vector2 p, float maxL, E_JoystickType type);

 protected:
  void Start() override;

 private:
  void OnPointerDown(engine::BaseEventData& data);
  void OnDrag(engine::BaseEventData& data);
  void OnPointerUp(engine::BaseEventData& data);
};

}  // namespace City
