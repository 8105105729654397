#include "engine/core/Transform.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

// Transform fields as templates write them: local position, local rotation (Euler degrees), local scale.
MAW_COMPONENT(Transform) {
  c.Property("position", &Transform::localPosition, &Transform::SetLocalPosition)
      .Property("rotation", &Transform::localRotation, &Transform::SetLocalRotation)
      .Property("scale", &Transform::localScale, &Transform::SetLocalScale);
}

}  // namespace engine
