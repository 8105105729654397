/*
 * Implements the handle side of a tween. Queries and settings reach the shared TweenCore through
 * live() and give a neutral result, or do nothing, when the handle is empty or its core is killed.
 * Settings go straight into the core's fields, while Restart, Kill and Complete forward to the
 * core's own methods, which may fire callbacks. Copies of a handle share one core, so a change
 * made through one shows in the others.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <limits>

#include "engine/core/Object.h"
#include "engine/tween/TweenCore.h"

namespace engine {

using tweening::TweenCore;

TweenCore* Tween::live() const { return core_ && !core_->killed ? core_.get() : nullptr; }

bool Tween::IsActive() const { return live() != nullptr; }

bool Tween::IsPlaying() const {
  TweenCore* c = live();
  // With auto-kill off, a finished tween stays live with `playing` still set, hence the second
  // test.
  return c && c->playing && !c->complete;
}

bool Tween::IsComplete() const {
  TweenCore* c = live();
  return c && c->complete;
}

float Tween::Duration(bool includeLoops) const {
  TweenCore* c = live();
  // Until a speed-based root tween starts, `duration` still holds a speed, so 0 is returned
  // instead.
  if (!c || (c->speedBased && !c->started && !c->parent)) return 0.0f;
  if (!includeLoops) return static_cast<float>(c->duration);
  if (c->loops < 0) return std::numeric_limits<float>::infinity();
  return static_cast<float>(c->duration * std::max(c->loops, 1));
}

float Tween::Elapsed() const {
  TweenCore* c = live();
  // The core's time includes the delay: with a delay of 1, a playhead at 0.4 gives 0 and one at 3
  // gives 2.
  return c ? static_cast<float>(std::max(0.0, c->elapsed() - c->delay)) : 0.0f;
}

int Tween::CompletedLoops() const {
  TweenCore* c = live();
  return c ? c->completedLoops() : 0;
}

void Tween::Play() {
  if (TweenCore* c = live()) c->playing = true;
}

void Tween::Pause() {
  if (TweenCore* c = live()) c->playing = false;
}

void Tween::TogglePause() {
  if (TweenCore* c = live()) c->playing = !c->playing;
}

// The operations below hold their own reference: a callback they fire may drop the handle they came from.
void Tween::Restart(bool includeDelay) {
  if (auto c = core_; c && !c->killed) c->Restart(includeDelay);
}

void Tween::Kill(bool complete) {
  auto c = core_;
  if (!c || c->killed) return;
  if (complete) c->Complete(false);
  c->Kill(false);
}

void Tween::Complete(bool withCallbacks) {
  if (auto c = core_; c && !c->killed) c->Complete(withCallbacks);
}

void Tween::SetEaseImpl(Ease ease) {
  if (TweenCore* c = live()) c->ease = ease;
}

void Tween::SetDelayImpl(float seconds) {
  if (TweenCore* c = live()) c->delay = std::max(0.0f, seconds);
}

void Tween::SetLoopsImpl(int loops, LoopType type) {
  if (TweenCore* c = live()) {
    // Any negative count is stored as -1, and 0 becomes 1.
    c->loops = loops < 0 ? -1 : std::max(loops, 1);
    c->loopType = type;
  }
}

void Tween::SetAutoKillImpl(bool autoKill) {
  if (TweenCore* c = live()) c->autoKill = autoKill;
}

void Tween::SetUpdateImpl(bool unscaledTime) {
  if (TweenCore* c = live()) c->unscaled = unscaledTime;
}

void Tween::SetTargetImpl(Object* target) {
  if (TweenCore* c = live()) {
    c->target = target;
    // The token lets the core notice a dead target without dereferencing the raw pointer.
    c->targetLife = target ? target->lifeToken() : nullptr;
  }
}

void Tween::SetRelativeImpl(bool relative) {
  if (TweenCore* c = live()) c->relative = relative;
}

void Tween::SetSpeedBasedImpl(bool speedBased) {
  if (TweenCore* c = live()) c->speedBased = speedBased;
}

void Tween::SetCallbackImpl(Slot slot, std::function<void()> f) {
  TweenCore* c = live();
  if (!c) return;
  switch (slot) {
    case Slot::Start: c->onStart = std::move(f); break;
    case Slot::Update: c->onUpdate = std::move(f); break;
    case Slot::Complete: c->onComplete = std::move(f); break;
    case Slot::Kill: c->onKill = std::move(f); break;
    case Slot::StepComplete: c->onStepComplete = std::move(f); break;
  }
}

}  // namespace engine
