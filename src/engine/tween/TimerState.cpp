#include "engine/tween/TimerState.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine::timing {

namespace {
// The same tolerance the coroutine waits use, so float frame times summed up do not miss a boundary.
constexpr double kEpsilon = 1e-9;
// A looping timer far behind (after a long frame) catches up at most this many firings per frame.
constexpr int kMaxCatchUp = 1000;

template <class F, class... A>
void Guarded(const F& f, A... args) {
  if (!f) return;
  F copy = f;  // the callback may cancel or replace the timer
  try {
    copy(args...);
  } catch (const std::exception& e) {
    Debug::LogError(std::string("Timer callback failed: ") + e.what());
  }
}
}  // namespace

double TimerState::Now() const {
  Engine* e = Engine::currentOrNull();
  if (!e) return start;
  return realTime ? e->time().realtime : e->time().time;
}

double TimerState::Elapsed() const {
  if (completed) return duration;
  if (cancelled) return cancelledElapsed;
  double now = paused ? pausedAt : Now();
  return std::clamp(now - start, 0.0, std::max(duration, 0.0));
}

void TimerState::Cancel() {
  if (Done()) return;
  cancelledElapsed = Elapsed();
  cancelled = true;
  onComplete = nullptr;
  onUpdate = nullptr;
}

void TimerState::Pause() {
  if (paused || Done()) return;
  pausedAt = Now();
  paused = true;
}

void TimerState::Resume() {
  if (!paused || Done()) return;
  start += Now() - pausedAt;
  paused = false;
}

void TimerState::Update() {
  if (Done() || paused) return;
  const double now = Now();
  Guarded(onUpdate, static_cast<float>(std::clamp(now - start, 0.0, std::max(duration, 0.0))));
  for (int fired = 0; fired < kMaxCatchUp && !Done() && !paused; ++fired) {
    if (now + kEpsilon < start + duration) return;
    if (!looped) {
      completed = true;
      Guarded(onComplete);
      onComplete = nullptr;
      onUpdate = nullptr;
      return;
    }
    // Keep the phase: the next run starts when this one was due, not when the frame noticed it.
    start = duration > 0.0 ? start + duration : now;
    Guarded(onComplete);
    if (duration <= 0.0) return;
  }
}

}  // namespace engine::timing
