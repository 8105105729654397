#pragma once
#include <functional>
#include <memory>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

class Object;
namespace tweening {
class TweenCore;
}

// A handle to a running tween, tweener or sequence: cheap to copy, and empty (IsActive() false, operator bool
// false) once the tween is killed, which by default happens when it completes (SetAutoKill). Every operation on
// an empty handle does nothing.
//
// A tween starts playing as soon as it is made; its start values are read when its delay is over. It advances
// in the frame's animation phase on scaled time (SetUpdate(true): unscaled). Defaults: ease OutQuad
// (Tweens::SetDefaultEase changes it), one loop, no delay, auto-kill on.
class Tween {
 public:
  Tween() = default;

  bool IsActive() const;
  explicit operator bool() const { return IsActive(); }
  bool IsPlaying() const;
  bool IsComplete() const;
  // Seconds of one loop (all loops with includeLoops; infinity for endless tweens). Speed-based tweens know their
  // duration once they have started.
  float Duration(bool includeLoops = false) const;
  // Seconds played since the delay ended, loops included.
  float Elapsed() const;
  int CompletedLoops() const;

  void Play();
  void Pause();
  void TogglePause();
  // From the start (values back to their start values) and playing.
  void Restart(bool includeDelay = true);
  // Stops it for good; with complete, it first jumps to its end (firing OnComplete).
  void Kill(bool complete = false);
  // Jumps to the end and fires OnComplete (sequence-internal callbacks only withCallbacks). No effect on endless
  // loops.
  void Complete(bool withCallbacks = false);

  bool operator==(const Tween& o) const { return core_ == o.core_; }
  bool operator!=(const Tween& o) const { return core_ != o.core_; }

  // For the library: the state behind the handle.
  const std::shared_ptr<tweening::TweenCore>& core() const { return core_; }

 protected:
  explicit Tween(std::shared_ptr<tweening::TweenCore> core) : core_(std::move(core)) {}
  tweening::TweenCore* live() const;

  void SetEaseImpl(Ease ease);
  void SetDelayImpl(float seconds);
  void SetLoopsImpl(int loops, LoopType type);
  void SetAutoKillImpl(bool autoKill);
  void SetUpdateImpl(bool unscaledTime);
  void SetTargetImpl(Object* target);
  void SetRelativeImpl(bool relative);
  void SetSpeedBasedImpl(bool speedBased);
  enum class Slot { Start, Update, Complete, Kill, StepComplete };
  void SetCallbackImpl(Slot slot, std::function<void()> f);

  std::shared_ptr<tweening::TweenCore> core_;
};

// The settings every kind of tween shares; each returns the handle for chaining.
template <class Self>
class TweenSettings : public Tween {
 public:
  using Tween::Tween;
  Self& SetEase(Ease ease) { return SetEaseImpl(ease), self(); }
  // Seconds before the first loop starts (once, not before each loop).
  Self& SetDelay(float seconds) { return SetDelayImpl(seconds), self(); }
  // loops: -1 endless.
  Self& SetLoops(int loops, LoopType type = LoopType::Restart) { return SetLoopsImpl(loops, type), self(); }
  Self& SetAutoKill(bool autoKill = true) { return SetAutoKillImpl(autoKill), self(); }
  // true: advances on unscaled time (ignores Time::timeScale).
  Self& SetUpdate(bool unscaledTime) { return SetUpdateImpl(unscaledTime), self(); }
  // Tweens::Kill(target) finds it; it is dropped quietly when the target dies.
  Self& SetTarget(Object* target) { return SetTargetImpl(target), self(); }
  // The end value is an offset from the start value.
  Self& SetRelative(bool relative = true) { return SetRelativeImpl(relative), self(); }
  // The duration given is a speed in units per second (root tweens only; ignored inside sequences).
  Self& SetSpeedBased(bool speedBased = true) { return SetSpeedBasedImpl(speedBased), self(); }
  Self& OnStart(std::function<void()> f) { return SetCallbackImpl(Slot::Start, std::move(f)), self(); }
  Self& OnUpdate(std::function<void()> f) { return SetCallbackImpl(Slot::Update, std::move(f)), self(); }
  Self& OnComplete(std::function<void()> f) { return SetCallbackImpl(Slot::Complete, std::move(f)), self(); }
  Self& OnKill(std::function<void()> f) { return SetCallbackImpl(Slot::Kill, std::move(f)), self(); }
  Self& OnStepComplete(std::function<void()> f) { return SetCallbackImpl(Slot::StepComplete, std::move(f)), self(); }

 private:
  Self& self() { return static_cast<Self&>(*this); }
};

// A tween of one value from its start to an end value.
class Tweener : public TweenSettings<Tweener> {
 public:
  Tweener() = default;
  explicit Tweener(std::shared_ptr<tweening::TweenCore> core) : TweenSettings(std::move(core)) {}
};

}  // namespace engine
