#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/tween/Timer.h"

namespace engine {

// Holds and advances the timers registered through it (in the frame's animation phase, while it is active and
// enabled). Timer::Register goes through the first manager alive; a game adds one to its services object or
// lets Register make one. Destroying the manager cancels its timers.
class TimerManager : public Component {
 public:
  TimerManager();
  ~TimerManager() override;

  Timer Register(float duration, std::function<void()> onComplete,
                 std::function<void(float elapsedSeconds)> onUpdate = {}, bool isLooped = false,
                 bool useRealTime = false, const Object* autoDestroyOwner = nullptr);
  void CancelAllTimers();
  void PauseAllTimers();
  void ResumeAllTimers();
  // Timers that may still fire.
  int activeTimerCount() const;

  // Called by the engine once per frame.
  void UpdateAllTimers();

 private:
  template <class F>
  void ForEachTimer(F f) const;

  std::vector<std::shared_ptr<timing::TimerState>> timers_;
  std::vector<std::shared_ptr<timing::TimerState>> toAdd_;  // registered since the last update
  std::vector<std::shared_ptr<timing::TimerState>>* updating_ = nullptr;
};

}  // namespace engine
