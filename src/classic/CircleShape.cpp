/*
 * Places the copies evenly in the object's local XZ plane, starting on the positive z axis and
 * turning towards positive x.
 */
#include "classic/CircleShape.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Template.h"

namespace classic {

void CircleShape::Start() {
  if (!prefab || MaxNum <= 0) return;
  for (int i = 0; i < MaxNum; ++i) {
    // With MaxNum 4 the angles are 0, 90, 180 and 270 degrees; at radius 1 the second copy sits at
    // (1, 0, 0).
    double a = (360.0 / MaxNum * i) * std::numbers::pi / 180.0;
    engine::GameObject* go = engine::Object::Instantiate(*prefab, transform());
    go->transform()->SetLocalPosition(
        {radius * static_cast<float>(std::sin(a)), 0, radius * static_cast<float>(std::cos(a))});
  }
}

MAW_COMPONENT(CircleShape) {
  c.Field("prefab", &CircleShape::prefab).Field("MaxNum", &CircleShape::MaxNum).Field("radius", &CircleShape::radius);
}

}  // namespace classic
