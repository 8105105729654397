#pragma once
#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

enum class LightType { Spot = 0, Directional = 1, Point = 2 };

// A light for the lit shaders: directional lights shine along the object's forward; point lights fall off to
// nothing at their range.
class Light final : public Component {
 public:
  Light();
  ~Light() override;

  LightType type = LightType::Directional;
  Color color = Color::white();
  float intensity = 1.0f;
  float range = 10.0f;
  float spotAngle = 30.0f;
  int cullingMask = -1;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
