#pragma once
#include "engine/core/EngineSystem.h"
#include "engine/math/Color.h"

namespace engine {

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

// Scene-wide look: fog and ambient light. Each engine has its own values; a scene file's "renderSettings"
// section sets them on load (a scene without one resets them to the defaults):
//   "renderSettings": {"fog": true, "fogColor": "#8FB8E0", "fogMode": "linear", "fogStartDistance": 20,
//                      "fogEndDistance": 80, "fogDensity": 0.01, "ambientLight": [0.4, 0.4, 0.45]}
class RenderSettings {
 public:
  static bool fog();
  static void SetFog(bool on);
  static Color fogColor();
  static void SetFogColor(Color c);
  static FogMode fogMode();
  static void SetFogMode(FogMode m);
  static float fogStartDistance();
  static void SetFogStartDistance(float d);
  static float fogEndDistance();
  static void SetFogEndDistance(float d);
  static float fogDensity();
  static void SetFogDensity(float d);
  static Color ambientLight();
  static void SetAmbientLight(Color c);
  static void ResetToDefaults();
};

// The values behind RenderSettings, one set per engine.
struct RenderSettingsState final : EngineSystem {
  bool fog = false;
  Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
  FogMode fogMode = FogMode::Linear;
  float fogStartDistance = 0.0f;
  float fogEndDistance = 300.0f;
  float fogDensity = 0.01f;
  Color ambientLight{0.212f, 0.227f, 0.259f, 1.0f};
};

}  // namespace engine
