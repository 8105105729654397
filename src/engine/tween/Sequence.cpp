/*
 * Plays tweens and callbacks from one list sorted by start time. The public builder methods look
 * up the core and hand it an item, which Place puts on the timeline while updating the total
 * duration. On playback, Render receives the playhead's old and new positions and walks the list
 * forward or backward, firing the callbacks it crosses and moving each nested tween to its own
 * local time. The list must not change during that walk, so edits are refused until Render is
 * done.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/ValueTween.h"

namespace engine {

namespace tweening {
namespace {

// Keeps callbacks quiet for the span of one scope.
struct Silence {
  // A depth counter rather than a flag lets silent scopes nest: callbacks stay quiet until the
  // outermost one ends.
  explicit Silence(bool on) : on_(on) {
    if (on_) ++TweenCore::silentDepth;
  }
  ~Silence() {
    if (on_) --TweenCore::silentDepth;
  }
  // A copy would lower the counter a second time on destruction.
  Silence(const Silence&) = delete;
  Silence& operator=(const Silence&) = delete;
  bool on_;
};

}  // namespace

class SequenceCore final : public TweenCore {
 public:
  SequenceCore() { ease = Ease::Linear; }
  bool isSequence() const override { return true; }

  enum class Where { End, Start, WithLast, At };
  void AddTween(std::shared_ptr<TweenCore> child, Where where, double at);
  void AddCallback(std::function<void()> callback, Where where, double at);
  void AddInterval(double seconds, bool atStart);

 protected:
  void Render(double from, double to) override;
  bool walksLoops() const override { return true; }
  void RewindContent() override;
  void OnKilled(bool quiet) override;
  void Release() override;

 private:
  // Holds either a tween or a callback. AddCallback refuses empty functions, so a set callback is
  // enough to tell the two apart.
  struct Item {
    double start = 0.0;
    std::shared_ptr<TweenCore> tween;  // or
    std::function<void()> callback;
  };
  bool CanEdit(const char* what) const;
  bool Accepts(const std::shared_ptr<TweenCore>& child) const;
  void ShiftAll(double by);
  void Place(Item item, Where where, double at, double length);
  void Forward(double from, double to);
  void Backward(double from, double to);

  std::vector<Item> items_;  // kept sorted by start time, stable
  // Start of the item or interval placed last, which is where Join puts the next tween.
  double lastStart_ = 0.0;
  bool atStart_ = true;      // callbacks at the playhead's start position fire on the first move of a pass
  bool rendering_ = false;
};

bool SequenceCore::CanEdit(const char* what) const {
  if (killed) return false;
  // Forward and Backward hold a reference into items_ while user callbacks run; an insertion then
  // could move the storage under them.
  if (rendering_) {
    Debug::LogError(std::string("Sequence.") + what + ": a sequence cannot change while it plays its content");
    return false;
  }
  return true;
}

bool SequenceCore::Accepts(const std::shared_ptr<TweenCore>& child) const {
  if (!child || child->killed) {
    Debug::LogWarning("Sequence: the tween to add is empty or already killed");
    return false;
  }
  if (child->parent) {
    Debug::LogError("Sequence: the tween is already inside a sequence");
    return false;
  }
  // Walks up through the enclosing sequences. If A is inside B, adding B to A is refused, as the
  // two would otherwise own and drive each other in a circle.
  for (const TweenCore* p = this; p; p = p->parent) {
    if (p == child.get()) {
      Debug::LogError("Sequence: a sequence cannot contain itself");
      return false;
    }
  }
  return true;
}

void SequenceCore::ShiftAll(double by) {
  for (Item& it : items_) it.start += by;
  lastStart_ += by;
  duration += by;
}

// Works out the start time, grows the duration if needed and inserts in order. After appending a 2
// s tween, a joined 1 s tween starts at 0 and the duration stays 2; the next append starts at 2.
void SequenceCore::Place(Item item, Where where, double at, double length) {
  switch (where) {
    case Where::End: item.start = duration; break;
    case Where::Start:
      // Shifting first makes room: prepending 1 s to a 2 s timeline moves all starts by 1 and
      // gives a duration of 3, which the max below leaves alone.
      ShiftAll(length);
      item.start = 0.0;
      break;
    case Where::WithLast: item.start = lastStart_; break;
    case Where::At: item.start = std::max(0.0, at); break;
  }
  lastStart_ = item.start;
  duration = std::max(duration, item.start + length);
  // upper_bound places the new item after those with the same start, so simultaneous items keep
  // the order they were added in.
  auto pos = std::upper_bound(items_.begin(), items_.end(), item.start,
                              [](double s, const Item& it) { return s < it.start; });
  items_.insert(pos, std::move(item));
}

void SequenceCore::AddTween(std::shared_ptr<TweenCore> child, Where where, double at) {
  if (!CanEdit("Append") || !Accepts(child)) return;
  if (child->loops < 0) {
    Debug::LogWarning("Sequence: a nested tween with endless loops plays one loop");
  }
  if (child->speedBased) {
    Debug::LogWarning("Sequence: speed-based tweens cannot be nested; its duration is read as seconds");
    child->speedBased = false;
  }
  if (child->started) Debug::LogWarning("Sequence: the nested tween had already started playing");
  // From here the sequence drives the child. The length is read after speedBased is cleared, and
  // later items are laid out from it, so a change to the child afterwards does not move them.
  child->parent = this;
  child->playing = true;
  const double length = child->Span();
  Item item;
  item.tween = std::move(child);
  Place(std::move(item), where, at, length);
}

void SequenceCore::AddCallback(std::function<void()> callback, Where where, double at) {
  if (!CanEdit("AppendCallback") || !callback) return;
  Item item;
  item.callback = std::move(callback);
  Place(std::move(item), where, at, 0.0);
}

void SequenceCore::AddInterval(double seconds, bool atStart) {
  // Written as a negated comparison so that NaN is refused along with zero and negative lengths.
  if (!CanEdit("AppendInterval") || !(seconds > 0.0)) return;
  if (atStart) {
    ShiftAll(seconds);
  } else {
    // An interval stores no item; it only lengthens the timeline. A Join right after it starts
    // together with the gap.
    lastStart_ = duration;
    duration += seconds;
  }
}

void SequenceCore::Render(double from, double to) {
  rendering_ = true;
  {
    Silence mute(contentMuted());
    // A move of zero length counts as forward, so callbacks at the start position can still fire
    // on it.
    if (to >= from)
      Forward(from, to);
    else
      Backward(from, to);
  }
  atStart_ = false;
  rendering_ = false;
}

void SequenceCore::Forward(double from, double to) {
  // killed is tested on each step because a callback may kill the sequence halfway through the
  // list.
  for (size_t i = 0; i < items_.size() && !killed; ++i) {
    const Item& it = items_[i];
    if (it.callback) {
      // The window leaves out from and includes to, so a callback at 0.5 fires on the move 0 to
      // 0.5 and not again on 0.5 to 1. atStart_ covers a callback exactly at the first position,
      // which that window would miss.
      if ((from < it.start && it.start <= to) || (atStart_ && it.start == from)) Call(it.callback);
      continue;
    }
    TweenCore& c = *it.tween;
    if (c.killed || to < it.start) continue;
    // Capping at the span lets a long frame finish a tween it jumps over: for one at 1 lasting
    // 0.5, a move from 0.8 to 2 gives local time 0.5.
    double local = std::min(to - it.start, c.Span());
    // A finished tween is not written again, so it cannot overwrite a later tween of the same
    // property.
    if (c.started && local == c.elapsed()) continue;
    if (!c.TargetsAlive()) {
      c.Kill(true);
      continue;
    }
    c.Goto(local);
  }
}

// Mirror of Forward, latest item first, so where tweens share a property the earliest has the last
// word.
void SequenceCore::Backward(double from, double to) {
  for (size_t i = items_.size(); i-- > 0 && !killed;) {
    const Item& it = items_[i];
    if (it.callback) {
      // Here to is included and from is not: a callback at the turning point, already fired on the
      // way forward, does not fire twice.
      if (to <= it.start && it.start < from) Call(it.callback);
      continue;
    }
    TweenCore& c = *it.tween;
    // A tween the playhead never reached has nothing to undo.
    if (c.killed || (!c.started && c.elapsed() <= 0.0)) continue;
    // Clamping at zero returns a tween to its start value once the playhead is before it: for one
    // starting at 1, moving back to 0.5 gives local time 0, not -0.5.
    double local = std::clamp(to - it.start, 0.0, c.Span());
    if (local == c.elapsed()) continue;
    if (!c.TargetsAlive()) {
      c.Kill(true);
      continue;
    }
    c.Goto(local);
  }
}

void SequenceCore::RewindContent() {
  // Latest first, so that the earliest tween of a shared property leaves its start value.
  for (size_t i = items_.size(); i-- > 0;) {
    if (items_[i].tween && !items_[i].tween->killed) items_[i].tween->Rewind();
  }
  // Arms the callbacks at the start position again for the next pass.
  atStart_ = true;
}

void SequenceCore::OnKilled(bool quiet) {
  for (Item& it : items_)
    if (it.tween) it.tween->Kill(quiet);
}

void SequenceCore::Release() {
  TweenCore::Release();
  items_.clear();
}

}  // namespace tweening

using tweening::SequenceCore;

namespace {
// Gives null for an empty handle, a killed core or a tween of another kind, which turns the
// builder methods into no-ops that still chain.
SequenceCore* AsSequence(const std::shared_ptr<tweening::TweenCore>& core) {
  return core && !core->killed && core->isSequence() ? static_cast<SequenceCore*>(core.get()) : nullptr;
}
}  // namespace

Sequence Sequence::Create() {
  auto core = std::make_shared<SequenceCore>();
  return tweening::Launch<Sequence>(std::move(core), nullptr);
}

Sequence& Sequence::Append(const Tween& tween) {
  if (auto* s = AsSequence(core_)) s->AddTween(tween.core(), SequenceCore::Where::End, 0.0);
  return *this;
}

Sequence& Sequence::Prepend(const Tween& tween) {
  if (auto* s = AsSequence(core_)) s->AddTween(tween.core(), SequenceCore::Where::Start, 0.0);
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  if (auto* s = AsSequence(core_)) s->AddTween(tween.core(), SequenceCore::Where::WithLast, 0.0);
  return *this;
}

Sequence& Sequence::Insert(float atPosition, const Tween& tween) {
  if (auto* s = AsSequence(core_)) s->AddTween(tween.core(), SequenceCore::Where::At, atPosition);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (auto* s = AsSequence(core_)) s->AddCallback(std::move(callback), SequenceCore::Where::End, 0.0);
  return *this;
}

Sequence& Sequence::PrependCallback(std::function<void()> callback) {
  if (auto* s = AsSequence(core_)) s->AddCallback(std::move(callback), SequenceCore::Where::Start, 0.0);
  return *this;
}

Sequence& Sequence::InsertCallback(float atPosition, std::function<void()> callback) {
  if (auto* s = AsSequence(core_)) s->AddCallback(std::move(callback), SequenceCore::Where::At, atPosition);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (auto* s = AsSequence(core_)) s->AddInterval(seconds, false);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (auto* s = AsSequence(core_)) s->AddInterval(seconds, true);
  return *this;
}

}  // namespace engine
