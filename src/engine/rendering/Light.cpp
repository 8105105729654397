/*
 * Lists a light in the render registry while it is enabled, and takes it out when it is disabled
 * or destroyed.
 */
#include "engine/rendering/Light.h"

#include "engine/rendering/RenderRegistry.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

Light::Light() { DisableFrameHooks(); }

Light::~Light() {
  // Find() may give null, in which case there is no list to leave.
  if (auto* reg = RenderRegistry::Find()) reg->Remove(this);
}

void Light::OnEnable() { RenderRegistry::Get().Add(this); }

void Light::OnDisable() {
  if (auto* reg = RenderRegistry::Find()) reg->Remove(this);
}

MAW_COMPONENT(Light) {
  c.Field("lightType", &Light::type)
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("range", &Light::range)
      .Field("spotAngle", &Light::spotAngle)
      .Field("cullingMask", &Light::cullingMask);
}

}  // namespace engine
