/*
 * Runs the timeline of one tween. Goto runs Startup once the delay is over, turns the time into a
 * loop index and a position within that loop, and has MoveTo render the way there before the step,
 * update and complete callbacks fire. A callback may kill its own tween, so `killed` is tested
 * again after calls out. busy_ makes Restart and Complete wait until the outermost Goto has
 * unwound, when RunPending carries them out.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine::tweening {

int TweenCore::silentDepth = 0;
int TweenCore::gotoDepth = 0;
Ease TweenCore::defaultEase = Ease::OutQuad;

namespace {
// Loops a sequence walks one by one in a single move; beyond that it jumps (an endless loop after a long
// pause must not stall the frame).
constexpr int kMaxWalkedLoops = 10000;
}  // namespace

TweenCore::TweenCore() : ease(defaultEase) {
  if (Engine* e = Engine::currentOrNull()) createdFrame = e->time().frameCount;
}

int TweenCore::completedLoops() const { return stepsDone_; }

double TweenCore::Span() const {
  // An infinite span would leave the owning sequence without an end, so a nested endless tween
  // counts one loop.
  if (loops < 0) return parent ? delay + duration : std::numeric_limits<double>::infinity();
  return delay + duration * std::max(loops, 1);
}

bool TweenCore::TargetsAlive() const {
  return (!animatedLife || animatedLife->alive) && (!targetLife || targetLife->alive);
}

bool TweenCore::Concerns(const Object* obj) const {
  if (!obj) return false;
  // The token guards against address reuse: the pointer of a dead target could equal that of a
  // newer object.
  if (target == obj && targetLife && targetLife->alive) return true;
  if (!animatedLife || !animatedLife->alive) return false;
  if (animated == obj) return true;
  auto* c = dynamic_cast<const Component*>(animated);
  return c && static_cast<const Object*>(c->gameObject()) == obj;
}

void TweenCore::Call(const std::function<void()>& f) {
  if (!f || silentDepth > 0) return;
  std::function<void()> copy = f;  // the callback may replace or clear its own slot
  // Logging the exception here lets Goto unwind normally and lower busy_ and gotoDepth again.
  try {
    copy();
  } catch (const std::exception& e) {
    Debug::LogError(std::string("Tween callback failed: ") + e.what());
  }
}

void TweenCore::Advance(double dt) {
  if (killed || !playing || complete) return;
  Goto(elapsed_ + dt);
}

void TweenCore::Goto(double t) {
  if (killed) return;
  ++busy_;
  ++gotoDepth;
  GotoInner(t);
  --gotoDepth;
  --busy_;
  RunPending();
}

void TweenCore::GotoInner(double t) {
  // The negated comparison also turns NaN into 0.
  if (!(t > 0.0)) t = 0.0;
  elapsed_ = t;
  if (t < delay) {
    if (started && (curLoop_ != 0 || curPos_ > 0.0)) MoveTo(0, 0.0);
    complete = false;
    return;
  }
  if (!started) {
    started = true;
    Startup();
    if (killed) return;
    Call(onStart);
    if (killed) return;
  }
  const double local = t - delay;
  // Nested endless tweens play one loop (their sequence has to end).
  const int n = loops < 0 ? (parent ? 1 : -1) : std::max(loops, 1);
  int loop = 0;
  double pos = 0.0;
  bool done = false;
  // Handled apart because the last branch divides by the duration. With finite loops such a tween
  // is done at once; an endless one stays on loop 0.
  if (duration <= 0.0) {
    loop = n < 0 ? 0 : n - 1;
    done = n >= 0;
  } else if (n >= 0 && local >= duration * n - kTimeEpsilon) {
    // With duration 2 and 3 loops, a local time of 6 gives loop 2 at position 2, not loop 3 at 0,
    // so the tween rests on its end.
    loop = n - 1;
    pos = duration;
    done = true;
  } else {
    // With duration 2, a local time of 5 gives loop 2 at position 1. The cap below keeps the cast
    // within the range of int.
    double q = std::floor(local / duration);
    pos = std::clamp(local - q * duration, 0.0, duration);
    loop = static_cast<int>(std::min(q, 2.0e9));
  }
  MoveTo(loop, pos);
  if (killed) return;

  const int steps = done ? n : loop;
  if (steps > stepsDone_) {
    // At most 100 step callbacks fire per move, though stepsDone_ takes the full count.
    int fire = std::min(steps - stepsDone_, 100);
    stepsDone_ = steps;
    for (int i = 0; i < fire && !killed; ++i) Call(onStepComplete);
    if (killed) return;
  } else {
    stepsDone_ = steps;
  }
  Call(onUpdate);
  if (killed) return;
  if (!done) {
    complete = false;
    return;
  }
  if (complete) return;
  complete = true;
  Call(onComplete);
  if (killed) return;
  if (!parent && autoKill) Kill(false);
}

void TweenCore::MoveTo(int loop, double pos) {
  if (!walksLoops()) {
    curLoop_ = loop;
    RenderLoop(loop, curPos_, pos);
    curPos_ = pos;
    return;
  }
  int walked = 0;
  // With duration 2, going from loop 0 at 1.5 to loop 2 at 0.5 covers 1.5 to 2, then 0 to 2, and
  // after the loops 0 to 0.5.
  while (curLoop_ < loop && !killed) {
    RenderLoop(curLoop_, curPos_, duration);
    if (killed) return;
    ++curLoop_;
    curPos_ = 0.0;
    if (loopType == LoopType::Restart) RewindContent();
    if (++walked > kMaxWalkedLoops) curLoop_ = loop;
  }
  while (curLoop_ > loop && !killed) {
    RenderLoop(curLoop_, curPos_, 0.0);
    if (killed) return;
    --curLoop_;
    curPos_ = duration;
    if (loopType == LoopType::Restart) {
      // The content sits at the start of the later loop; show the end of this one without firing anything.
      ++silentDepth;
      RenderLoop(curLoop_, 0.0, duration);
      --silentDepth;
    }
    if (++walked > kMaxWalkedLoops) curLoop_ = loop;
  }
  if (killed) return;
  RenderLoop(curLoop_, curPos_, pos);
  curPos_ = pos;
}

void TweenCore::RenderLoop(int loop, double from, double to) {
  // Odd loops are mirrored: with duration 2, a move from 0.5 to 1.5 renders 1.5 to 0.5.
  if (loopType == LoopType::Yoyo && (loop % 2) == 1)
    Render(duration - from, duration - to);
  else
    Render(from, to);
}

void TweenCore::Rewind() {
  if (killed) return;
  if (started) {
    // `started` stays set, so a restarted tween does not capture its start values again.
    ++silentDepth;
    ++busy_;
    RewindContent();
    --busy_;
    --silentDepth;
  }
  elapsed_ = 0.0;
  curLoop_ = 0;
  curPos_ = 0.0;
  stepsDone_ = 0;
  complete = false;
}

void TweenCore::Complete(bool withCallbacks) {
  if (killed || parent || loops < 0) return;
  if (busy_ > 0) {
    // There is one slot for a waiting request, so a later Restart or Complete replaces this one.
    pending_ = withCallbacks ? Pending::CompleteWithCallbacks : Pending::Complete;
    return;
  }
  if (complete) return;
  if (!withCallbacks) ++muteContent_;
  Goto(Span());
  if (!withCallbacks) --muteContent_;
}

void TweenCore::Restart(bool includeDelay) {
  if (killed || parent) return;
  if (busy_ > 0) {
    pending_ = includeDelay ? Pending::Restart : Pending::RestartNoDelay;
    return;
  }
  Rewind();
  playing = true;
  // Goto(delay) lands exactly on the start of loop 0 and renders it at once.
  if (!includeDelay && delay > 0.0) Goto(delay);
}

void TweenCore::Kill(bool quiet) {
  if (killed) return;
  // Set before anything else runs, so a Kill from within onKill returns immediately.
  killed = true;
  playing = false;
  ++busy_;
  OnKilled(quiet);
  if (!quiet) Call(onKill);
  --busy_;
  // While the tween's own code is still on the stack, the release is left to RunPending.
  if (busy_ == 0) Release();
}

void TweenCore::Release() {
  onStart = nullptr;
  onUpdate = nullptr;
  onComplete = nullptr;
  onKill = nullptr;
  onStepComplete = nullptr;
}

void TweenCore::RunPending() {
  if (busy_ > 0) return;
  if (killed) {
    pending_ = Pending::None;
    Release();
    return;
  }
  Pending p = pending_;
  // Cleared before the request runs, because Complete and Restart can reach Goto and come back
  // here.
  pending_ = Pending::None;
  switch (p) {
    case Pending::None: break;
    case Pending::Complete: Complete(false); break;
    case Pending::CompleteWithCallbacks: Complete(true); break;
    case Pending::Restart: Restart(true); break;
    case Pending::RestartNoDelay: Restart(false); break;
  }
}

}  // namespace engine::tweening
