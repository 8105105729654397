/*
 * Keeps a list of timer managers and, in the animation phase, has the live and active ones update
 * their timers. Managers enter through Add. Entries whose object has died are erased by managers()
 * and at the start of OnAnimate, so DefaultManager has to test each reference itself.
 */
#include "engine/tween/TimerSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TimerManager.h"

namespace engine {

TimerSystem& TimerSystem::Get() { return Engine::current().GetSystem<TimerSystem>(); }

TimerSystem* TimerSystem::Find() {
  Engine* e = Engine::currentOrNull();
  return e ? e->FindSystem<TimerSystem>() : nullptr;
}

void TimerSystem::Add(TimerManager* manager) { managers_.emplace_back(manager); }

std::vector<TimerManager*> TimerSystem::managers() {
  managers_.erase(std::remove_if(managers_.begin(), managers_.end(), [](const auto& m) { return !m; }),
                  managers_.end());
  std::vector<TimerManager*> out;
  out.reserve(managers_.size());
  for (const auto& m : managers_) out.push_back(m.get());
  return out;
}

TimerManager& TimerSystem::DefaultManager() {
  TimerManager* fallback = nullptr;
  for (const auto& m : managers_) {
    if (m && m->isActiveAndEnabled()) return *m.get();
    // Remembers the first live but inactive manager; OnAnimate will not update it until it becomes
    // active.
    if (m && !fallback) fallback = m.get();
  }
  if (fallback) return *fallback;
  GameObject* go = GameObject::Create("TimerManager");
  return *go->AddComponent<TimerManager>();
}

void TimerSystem::OnAnimate(float, float) {
  // Refs, not pointers: a timer callback may destroy a manager, or add one.
  managers_.erase(std::remove_if(managers_.begin(), managers_.end(), [](const auto& m) { return !m; }),
                  managers_.end());
  // A manager added during the pass is not in the copy and gets its first update on the next call.
  std::vector<Ref<TimerManager>> snapshot = managers_;
  for (const auto& m : snapshot)
    if (m && m->isActiveAndEnabled()) m->UpdateAllTimers();
}

}  // namespace engine
