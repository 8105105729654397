#pragma once
#include <functional>
#include <memory>

namespace engine {

class Object;
class TimerManager;
namespace timing {
struct TimerState;
}

// A delayed or repeating callback, counted on scaled game time (or unscaled with useRealTime) from the frame it
// is registered in, and advanced in the frame's animation phase. The handle is cheap to copy; an empty handle
// reads as done.
//
//   Timer t = Timer::Register(2.0f, [] { Fire(); });                         // once, after 2 s
//   Timer::Register(1.0f, Tick, {}, /*isLooped=*/true, false, this);          // every second while `this` lives
//
// A timer whose autoDestroyOwner (component or game object) is destroyed never fires again. Looping timers
// keep their phase: over T seconds a timer of d seconds fires floor(T / d) times.
class Timer {
 public:
  Timer() = default;

  // Through the scene's first timer manager (made on a new "TimerManager" object when there is none).
  static Timer Register(float duration, std::function<void()> onComplete,
                        std::function<void(float elapsedSeconds)> onUpdate = {}, bool isLooped = false,
                        bool useRealTime = false, const Object* autoDestroyOwner = nullptr);
  // Every timer of every manager.
  static void CancelAllRegisteredTimers();
  static void PauseAllRegisteredTimers();
  static void ResumeAllRegisteredTimers();

  void Cancel();
  void Pause();
  void Resume();

  float duration() const;
  bool isLooped() const;
  bool isCompleted() const;  // a one-shot timer that fired
  bool isPaused() const;
  bool isCancelled() const;
  bool isOwnerDestroyed() const;
  // Completed, cancelled or its owner gone: it will never fire again.
  bool isDone() const;

  // Seconds counted in the current run (the whole duration once completed; frozen while paused or cancelled).
  float GetTimeElapsed() const;
  float GetTimeRemaining() const;
  float GetRatioComplete() const;
  float GetRatioRemaining() const;

  explicit operator bool() const { return state_ != nullptr; }
  bool operator==(const Timer& o) const { return state_ == o.state_; }

 private:
  friend class TimerManager;
  explicit Timer(std::shared_ptr<timing::TimerState> state) : state_(std::move(state)) {}
  std::shared_ptr<timing::TimerState> state_;
};

}  // namespace engine
