#pragma once
#include <cstdint>

namespace engine {

// Clock values of the current engine. Inside FixedUpdate and the physics callbacks deltaTime is the fixed step.
class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  static float time();  // scaled game time since start, at the beginning of this frame
  static float unscaledTime();
  static float fixedTime();
  static float realtimeSinceStartup();
  static int64_t frameCount();
  static float timeScale();
  static void SetTimeScale(float scale);
  static float maximumDeltaTime();
};

struct TimeState {
  double time = 0.0;
  double unscaledTime = 0.0;
  double fixedTime = 0.0;
  double realtime = 0.0;
  double fixedAccumulator = 0.0;
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  float fixedDeltaTime = 0.02f;
  float timeScale = 1.0f;
  float maximumDeltaTime = 0.333f;
  int64_t frameCount = 0;
  bool inFixedStep = false;
};

}  // namespace engine
