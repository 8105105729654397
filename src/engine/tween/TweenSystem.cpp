/*
 * Owns the tweens that run on their own and advances them in the animation phase, on scaled or
 * unscaled time. roots_ can also hold tweens that were killed or have gained a parent; IsRoot
 * filters these out and Compact erases them. Bulk kills and completions walk a Snapshot, whose
 * shared pointers keep each tween in memory while callbacks run, then compact the list and return
 * how many tweens they handled.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/tween/TweenCore.h"

namespace engine {

using tweening::TweenCore;

namespace {
// The same config seed gives the same stream seed, and the XOR makes it differ from the config
// seed itself. Without an engine, 1 is used.
uint64_t StreamSeed() {
  Engine* e = Engine::currentOrNull();
  return (e ? e->config().seed : 1) ^ 0x9e3779b97f4a7c15ull;
}

bool IsRoot(const TweenCore* c) { return !c->killed && !c->parent; }
bool IsRoot(const std::shared_ptr<TweenCore>& c) { return IsRoot(c.get()); }
}  // namespace

TweenSystem::TweenSystem() : random_(StreamSeed()) {}

TweenSystem::~TweenSystem() {
  // Objects are gone by now: nothing may run, but handles kept elsewhere must read as empty.
  for (auto& c : Snapshot()) c->Kill(true);
  roots_.clear();
}

TweenSystem& TweenSystem::Get() { return Engine::current().GetSystem<TweenSystem>(); }

TweenSystem* TweenSystem::Find() {
  Engine* e = Engine::currentOrNull();
  return e ? e->FindSystem<TweenSystem>() : nullptr;
}

void TweenSystem::Add(std::shared_ptr<TweenCore> core) { roots_.push_back(std::move(core)); }

std::vector<std::shared_ptr<TweenCore>> TweenSystem::Snapshot() const {
  std::vector<std::shared_ptr<TweenCore>> out;
  out.reserve(roots_.size());
  for (const auto& c : roots_)
    if (IsRoot(c)) out.push_back(c);
  return out;
}

void TweenSystem::OnAnimate(float deltaTime, float unscaledDeltaTime) {
  const int64_t frame = Engine::current().time().frameCount;
  // Tweens added by callbacks during the pass wait for the next frame. Raw pointers are safe here: the list only
  // lets go of tweens in Compact, which waits until no tween runs, and growing it only moves the shared_ptrs.
  const size_t n = roots_.size();
  for (size_t i = 0; i < n; ++i) {
    TweenCore* c = roots_[i].get();
    if (!IsRoot(c)) continue;
    // Tested before Advance, which could otherwise write through a pointer to a destroyed object.
    if (!c->TargetsAlive()) {
      c->Kill(true);
      continue;
    }
    if (!c->playing || c->complete) continue;
    double dt = c->unscaled ? unscaledDeltaTime : deltaTime;
    // A tween made earlier in this frame is still advanced, but by 0: without a delay it captures
    // its start values and fires OnStart now, and its time begins with the next frame.
    if (c->createdFrame == frame) dt = 0.0;
    // Once started, a zero step would just repeat the same values and fire OnUpdate, for instance
    // while scaled time stands still.
    if (dt <= 0.0 && c->started) continue;
    c->Advance(dt);
  }
  Compact();
}

void TweenSystem::Compact() {
  if (TweenCore::gotoDepth > 0) return;  // a tween on the stack may be one of them
  roots_.erase(std::remove_if(roots_.begin(), roots_.end(), [](const auto& c) { return !IsRoot(c); }),
               roots_.end());
}

int TweenSystem::KillAll(bool complete) {
  int count = 0;
  for (auto& c : Snapshot()) {
    // A callback of an earlier tween in the snapshot may have killed this one.
    if (c->killed) continue;
    // A tween whose object has died is not completed, and its quiet kill fires no OnKill.
    const bool alive = c->TargetsAlive();
    if (complete && alive) c->Complete(false);
    c->Kill(!alive);
    ++count;
  }
  Compact();
  return count;
}

int TweenSystem::CompleteAll(bool withCallbacks) {
  int count = 0;
  for (auto& c : Snapshot()) {
    if (c->killed || c->complete || c->loops < 0 || !c->TargetsAlive()) continue;
    c->Complete(withCallbacks);
    ++count;
  }
  Compact();
  return count;
}

int TweenSystem::Kill(const Object* target, bool complete) {
  int count = 0;
  for (auto& c : Snapshot()) {
    // A null target matches nothing, so the result is then 0.
    if (c->killed || !c->Concerns(target)) continue;
    if (complete) c->Complete(false);
    c->Kill(false);
    ++count;
  }
  Compact();
  return count;
}

int TweenSystem::Complete(const Object* target) {
  int count = 0;
  for (auto& c : Snapshot()) {
    if (c->killed || c->complete || c->loops < 0 || !c->Concerns(target)) continue;
    c->Complete(false);
    ++count;
  }
  Compact();
  return count;
}

int TweenSystem::SetPlaying(bool playing) {
  int count = 0;
  // Needs no snapshot: setting the flag runs no callback, so the list cannot change here.
  for (auto& c : roots_) {
    if (!IsRoot(c) || c->playing == playing) continue;
    c->playing = playing;
    ++count;
  }
  return count;
}

int TweenSystem::PlayingCount() const {
  return static_cast<int>(std::count_if(roots_.begin(), roots_.end(), [](const auto& c) {
    // A tween whose object was destroyed stays listed until a later pass kills it, so liveness is
    // tested here too.
    return IsRoot(c) && c->playing && !c->complete && c->TargetsAlive();
  }));
}

int TweenSystem::ActiveCount() const {
  return static_cast<int>(std::count_if(roots_.begin(), roots_.end(),
                                           [](const auto& c) { return IsRoot(c) && c->TargetsAlive(); }));
}

}  // namespace engine
