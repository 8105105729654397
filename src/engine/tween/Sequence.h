#pragma once
#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

// A timeline of tweens, callbacks and intervals; itself a tween (loops, delay, callbacks, nesting). Tweens added
// to it leave the global list: the sequence drives them and they read their start values when the playhead first
// reaches them. Its own timeline is linear (SetEase does not apply to sequences); the tweens inside keep their
// eases. Give a tween its delay and loops before adding it: its length is taken when it is added. Endless loops
// of a nested tween count as one loop. Restart loops put everything back to its start
// value before each pass; Yoyo loops play the timeline backwards every other pass, firing callbacks both ways.
class Sequence : public TweenSettings<Sequence> {
 public:
  Sequence() = default;
  // A new, empty sequence, playing. Fill it in the same frame: an empty one completes on its first update.
  static Sequence Create();
  // For the library: wraps a sequence's state.
  explicit Sequence(std::shared_ptr<tweening::TweenCore> core) : TweenSettings(std::move(core)) {}

  // At the end of the timeline.
  Sequence& Append(const Tween& tween);
  // At the start, pushing everything else later by its length.
  Sequence& Prepend(const Tween& tween);
  // At the same time as the last thing appended, joined or inserted.
  Sequence& Join(const Tween& tween);
  // At a time, not moving anything else (the timeline grows if needed).
  Sequence& Insert(float atPosition, const Tween& tween);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& PrependCallback(std::function<void()> callback);
  Sequence& InsertCallback(float atPosition, std::function<void()> callback);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
};

}  // namespace engine
