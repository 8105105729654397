/*
 * Forwards timer requests to an engine TimerManager that Awake() adds to this object. Register()
 * and CancelAllTimers() use it directly, so Awake() must have run first.
 */
#include "foundation/TimerMgr.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/TimerManager.h"

namespace classic {

void TimerMgr::Awake() {
  SceneSingleton<TimerMgr>::Awake();
  // A duplicate stops here and gets no timer manager.
  if (isDuplicate()) return;
  _timerManager = gameObject()->AddComponent<engine::TimerManager>();
}

engine::Timer TimerMgr::Register(float _delay, std::function<void()> _action) {
  return _timerManager->Register(_delay, std::move(_action));
}

engine::Timer TimerMgr::Register(float duration, std::function<void()> onComplete,
                                 std::function<void(float elapsedSeconds)> onUpdate, bool isLooped,
                                 bool useRealTime) {
  return _timerManager->Register(duration, std::move(onComplete), std::move(onUpdate), isLooped, useRealTime);
}

// Reaches every timer registered through this service, whoever asked for it; to end a single one,
// keep the Timer that Register() returned.
void TimerMgr::CancelAllTimers() { _timerManager->CancelAllTimers(); }

MAW_COMPONENT(TimerMgr) {}

}  // namespace classic
