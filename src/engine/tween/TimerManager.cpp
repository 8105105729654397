/*
 * Owns the registered timer states and advances them once per frame. New timers wait in toAdd_
 * until the next update merges them into the working list; those still live afterwards return to
 * timers_. Operations on all timers cover both lists and the one being updated, so they also work
 * from inside a callback.
 */
#include "engine/tween/TimerManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/TimerState.h"
#include "engine/tween/TimerSystem.h"

namespace engine {

MAW_COMPONENT(TimerManager) {}

TimerManager::TimerManager() {
  DisableFrameHooks();
  if (Engine::currentOrNull()) TimerSystem::Get().Add(this);
}

TimerManager::~TimerManager() { CancelAllTimers(); }

template <class F>
void TimerManager::ForEachTimer(F f) const {
  for (const auto& t : timers_) f(*t);
  for (const auto& t : toAdd_) f(*t);
  // During an update timers_ has been emptied into a local list, which is reached through this
  // pointer.
  if (updating_)
    for (const auto& t : *updating_) f(*t);
}

Timer TimerManager::Register(float duration, std::function<void()> onComplete,
                             std::function<void(float)> onUpdate, bool isLooped, bool useRealTime,
                             const Object* autoDestroyOwner) {
  auto t = std::make_shared<timing::TimerState>();
  t->duration = duration;
  t->onComplete = std::move(onComplete);
  t->onUpdate = std::move(onUpdate);
  t->looped = isLooped;
  t->realTime = useRealTime;
  if (autoDestroyOwner) t->owner = autoDestroyOwner->lifeToken();
  // Now picks its clock by realTime, so that field has to be set first.
  t->start = t->Now();
  toAdd_.push_back(t);
  return Timer(std::move(t));
}

void TimerManager::CancelAllTimers() {
  ForEachTimer([](timing::TimerState& t) { t.Cancel(); });
}

void TimerManager::PauseAllTimers() {
  ForEachTimer([](timing::TimerState& t) { t.Pause(); });
}

void TimerManager::ResumeAllTimers() {
  ForEachTimer([](timing::TimerState& t) { t.Resume(); });
}

int TimerManager::activeTimerCount() const {
  int n = 0;
  // Paused timers count too, as they are not done.
  ForEachTimer([&n](timing::TimerState& t) { n += t.Done() ? 0 : 1; });
  return n;
}

void TimerManager::UpdateAllTimers() {
  // Timers registered from here on wait for the next frame; the manager may die inside a callback.
  std::shared_ptr<LifeToken> life = lifeToken();
  // Callbacks may register timers while the loop runs; those go to toAdd_, so the list being
  // walked never grows.
  std::vector<std::shared_ptr<timing::TimerState>> current = std::move(timers_);
  timers_.clear();
  current.insert(current.end(), toAdd_.begin(), toAdd_.end());
  toAdd_.clear();
  updating_ = &current;
  for (const auto& t : current) {
    t->Update();
    // If a callback destroyed the manager, its members are gone; only the local list and life
    // token may still be used.
    if (!life->alive) return;
  }
  updating_ = nullptr;
  // Finished timers are dropped only after the loop, and handles that share their state can still
  // query it.
  current.erase(std::remove_if(current.begin(), current.end(), [](const auto& t) { return t->Done(); }),
                current.end());
  timers_ = std::move(current);
}

}  // namespace engine
