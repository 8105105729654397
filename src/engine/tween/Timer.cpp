/*
 * Implements the timer handle as a thin front over a shared state. Register passes the request to
 * the default manager, and the calls for all timers visit each manager of the timer system. The
 * other methods forward to the state, so copies of a handle see and control the same timer.
 */
#include "engine/tween/Timer.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/TimerManager.h"
#include "engine/tween/TimerState.h"
#include "engine/tween/TimerSystem.h"

namespace engine {

Timer Timer::Register(float duration, std::function<void()> onComplete, std::function<void(float)> onUpdate,
                      bool isLooped, bool useRealTime, const Object* autoDestroyOwner) {
  if (!Engine::currentOrNull()) {
    Debug::LogError("Timer.Register: no engine is running");
    return {};
  }
  return TimerSystem::Get().DefaultManager().Register(duration, std::move(onComplete), std::move(onUpdate),
                                                      isLooped, useRealTime, autoDestroyOwner);
}

void Timer::CancelAllRegisteredTimers() {
  // Find may give null, in which case there is nothing to cancel.
  if (TimerSystem* s = TimerSystem::Find())
    for (TimerManager* m : s->managers()) m->CancelAllTimers();
}

void Timer::PauseAllRegisteredTimers() {
  if (TimerSystem* s = TimerSystem::Find())
    for (TimerManager* m : s->managers()) m->PauseAllTimers();
}

void Timer::ResumeAllRegisteredTimers() {
  if (TimerSystem* s = TimerSystem::Find())
    for (TimerManager* m : s->managers()) m->ResumeAllTimers();
}

void Timer::Cancel() {
  // On an empty handle this does nothing, as do Pause and Resume.
  if (state_) state_->Cancel();
}
void Timer::Pause() {
  if (state_) state_->Pause();
}
void Timer::Resume() {
  if (state_) state_->Resume();
}

float Timer::duration() const { return state_ ? static_cast<float>(state_->duration) : 0.0f; }
bool Timer::isLooped() const { return state_ && state_->looped; }
bool Timer::isCompleted() const { return state_ && state_->completed; }
bool Timer::isPaused() const { return state_ && state_->paused; }
bool Timer::isCancelled() const { return state_ && state_->cancelled; }
bool Timer::isOwnerDestroyed() const { return state_ && state_->OwnerGone(); }
// The one flag that is true for an empty handle: code waiting for a timer it never got does not
// wait forever.
bool Timer::isDone() const { return !state_ || state_->Done(); }

float Timer::GetTimeElapsed() const { return state_ ? static_cast<float>(state_->Elapsed()) : 0.0f; }

// For a 5 s timer after 2 s this gives 3, with ratios of 0.4 complete and 0.6 remaining.
float Timer::GetTimeRemaining() const {
  return state_ ? static_cast<float>(state_->duration - state_->Elapsed()) : 0.0f;
}

float Timer::GetRatioComplete() const {
  if (!state_) return 0.0f;
  // A timer without length counts as complete, which also avoids dividing by zero.
  return state_->duration > 0.0 ? static_cast<float>(state_->Elapsed() / state_->duration) : 1.0f;
}

// Tests the state itself, since 1 minus the empty handle's 0 would read as a full run remaining.
float Timer::GetRatioRemaining() const { return state_ ? 1.0f - GetRatioComplete() : 0.0f; }

}  // namespace engine
