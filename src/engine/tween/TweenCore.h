#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace engine::tweening {

// The state behind a tween handle: settings, timing, loops and callbacks. Subclasses say what one point of the
// timeline looks like (Render). Times are doubles so long loops do not drift.
//
// Timeline of one tween: [delay][loop 0][loop 1]... Each loop is `duration` long; Yoyo loops with an odd index
// run backwards. A tween started inside a sequence gets its time from the sequence (Goto), a root tween from
// the tween system (Advance).
class TweenCore {
 public:
  virtual ~TweenCore() = default;
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;

  // Settings (set through the handle before or while playing).
  Ease ease;
  double duration = 0.0;  // one loop; for speed-based tweens the speed until Startup turns it into seconds
  double delay = 0.0;
  int loops = 1;          // -1: endless
  LoopType loopType = LoopType::Restart;
  bool autoKill = true;
  bool unscaled = false;
  bool relative = false;
  bool speedBased = false;

  std::function<void()> onStart, onUpdate, onComplete, onKill, onStepComplete;

  // The object the tween writes to (dropped quietly once it dies) and the optional SetTarget object.
  std::shared_ptr<LifeToken> animatedLife;
  Object* animated = nullptr;
  std::shared_ptr<LifeToken> targetLife;
  Object* target = nullptr;

  // State.
  TweenCore* parent = nullptr;  // the sequence that owns it, if nested
  bool playing = true;
  bool started = false;
  bool complete = false;
  bool killed = false;
  int64_t createdFrame = 0;

  virtual bool isSequence() const { return false; }
  double elapsed() const { return elapsed_; }
  int completedLoops() const;
  // delay + all loops; infinity for endless ones (nested endless tweens count one loop).
  double Span() const;
  bool TargetsAlive() const;
  // True when it writes to or is targeted at this object (or a component of this game object).
  bool Concerns(const Object* obj) const;

  // Root tweens: moves the playhead by dt (seconds of this tween's clock).
  void Advance(double dt);
  // Moves the playhead to t (delay included), firing what lies between.
  void Goto(double t);
  // Back to the very start, start values restored; callbacks are not fired.
  void Rewind();
  // To the end (no effect on endless tweens). Sequence-internal callbacks fire only with withCallbacks.
  void Complete(bool withCallbacks);
  // Kills it (and what it contains); quiet kills fire no callback at all.
  void Kill(bool quiet);
  // Rewinds and plays again.
  void Restart(bool includeDelay);

  // Callbacks are suppressed while this is positive (silent rewinds, completions without callbacks).
  static int silentDepth;
  // Number of Goto calls on the stack; the system never drops tweens while one runs.
  static int gotoDepth;
  static Ease defaultEase;

 protected:
  TweenCore();
  // Captures start values when the playhead first passes the delay.
  virtual void Startup() {}
  // Shows the tween at position `to` of its own timeline [0, duration] (loops already unfolded), coming from
  // `from`. Tweeners only look at `to`; sequences fire what lies between.
  virtual void Render(double from, double to) = 0;
  // Sequences walk every loop so that their callbacks fire once per loop; tweeners jump.
  virtual bool walksLoops() const { return false; }
  // Puts the content back to the loop start (restart loops of sequences).
  virtual void RewindContent() { Render(0.0, 0.0); }
  virtual void OnKilled(bool /*quiet*/) {}
  // Drops what the tween holds (callbacks, getters, children) once nothing of it runs any more.
  virtual void Release();
  void Call(const std::function<void()>& f);
  // Completing without callbacks mutes what a sequence contains, not the sequence's own callbacks.
  bool contentMuted() const { return muteContent_ > 0; }

 private:
  void GotoInner(double t);
  void MoveTo(int loop, double pos);
  void RenderLoop(int loop, double from, double to);
  void RunPending();

  double elapsed_ = 0.0;
  int stepsDone_ = 0;
  int muteContent_ = 0;
  int curLoop_ = 0;
  double curPos_ = 0.0;
  int busy_ = 0;
  enum class Pending { None, Complete, CompleteWithCallbacks, Restart, RestartNoDelay } pending_ = Pending::None;
};

// Nearly-equal tolerance for reaching the end of a timeline (float frame times summed in doubles).
constexpr double kTimeEpsilon = 1e-7;

}  // namespace engine::tweening
