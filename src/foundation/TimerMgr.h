#pragma once
#include <functional>

#include "engine/core/Ref.h"
#include "engine/tween/Timer.h"
#include "foundation/Singletons.h"

namespace engine {
class TimerManager;
}

namespace classic {

// Delayed and repeating calls through the engine's timer utility; the timers belong to the manager on this
// service's own object.
class TimerMgr : public SceneSingleton<TimerMgr> {
 public:
  engine::Ref<engine::TimerManager> _timerManager;

  TimerMgr() { DisableFrameHooks(); }

  // _action once after _delay seconds of scaled game time.
  engine::Timer Register(float _delay, std::function<void()> _action);
  engine::Timer Register(float duration, std::function<void()> onComplete,
                         std::function<void(float elapsedSeconds)> onUpdate, bool isLooped, bool useRealTime);
  void CancelAllTimers();

 protected:
  void Awake() override;
};

}  // namespace classic
