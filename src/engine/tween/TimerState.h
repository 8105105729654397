#pragma once
#include <functional>
#include <memory>

#include "engine/core/Object.h"

namespace engine::timing {

// One registered timer. Times are the engine clock's doubles (scaled game time or real time).
struct TimerState {
  double duration = 0.0;
  std::function<void()> onComplete;
  std::function<void(float)> onUpdate;
  bool looped = false;
  bool realTime = false;
  std::shared_ptr<LifeToken> owner;  // null: no owner

  double start = 0.0;
  double pausedAt = 0.0;
  double cancelledElapsed = 0.0;
  bool paused = false;
  bool completed = false;
  bool cancelled = false;

  double Now() const;
  double Elapsed() const;
  bool OwnerGone() const { return owner && !owner->alive; }
  bool Done() const { return completed || cancelled || OwnerGone(); }

  void Cancel();
  void Pause();
  void Resume();
  // One frame: the update callback, then the completion when due.
  void Update();
};

}  // namespace engine::timing
