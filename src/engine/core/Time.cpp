/*
 * Reads and adjusts the current engine's TimeState, and keeps no state of its own. Because each
 * call goes through Engine::current(), an engine must be current.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace engine {

namespace {
TimeState& T() { return Engine::current().time(); }
}  // namespace

float Time::deltaTime() {
  const TimeState& t = T();
  // The flag picks the fixed clock here and in time(), so the two agree within a step.
  return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) {
  // Zero and negative steps are ignored and the old value stays.
  if (seconds > 0.0f) T().fixedDeltaTime = seconds;
}
float Time::time() {
  const TimeState& t = T();
  return static_cast<float>(t.inFixedStep ? t.fixedTime : t.time);
}
float Time::unscaledTime() { return static_cast<float>(T().unscaledTime); }
float Time::fixedTime() { return static_cast<float>(T().fixedTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(T().realtime); }
int64_t Time::frameCount() { return T().frameCount; }
float Time::timeScale() { return T().timeScale; }
void Time::SetTimeScale(float scale) { T().timeScale = scale < 0.0f ? 0.0f : scale; }
float Time::maximumDeltaTime() { return T().maximumDeltaTime; }

}  // namespace engine
