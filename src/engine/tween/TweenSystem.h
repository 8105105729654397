#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/math/Random.h"

namespace engine {

class Object;
namespace tweening {
class TweenCore;
}

// Owns the root tweens of one engine and advances them in the animation phase. Tweens made during a frame
// before this phase start at this phase without moving (like a timer registered in that frame); tweens made
// later start moving on the next frame. Tweens whose target died are dropped here, quietly.
class TweenSystem final : public EngineSystem {
 public:
  TweenSystem();
  ~TweenSystem() override;

  // The system of the current engine (made on first use).
  static TweenSystem& Get();
  // The current engine's system if it exists yet.
  static TweenSystem* Find();

  void OnAnimate(float deltaTime, float unscaledDeltaTime) override;

  void Add(std::shared_ptr<tweening::TweenCore> core);

  int KillAll(bool complete);
  int CompleteAll(bool withCallbacks);
  int Kill(const Object* target, bool complete);
  int Complete(const Object* target);
  int SetPlaying(bool playing);
  int PlayingCount() const;
  int ActiveCount() const;

  // Draws of shakes; separate from the global stream so tweens never shift the game's random sequence.
  Random::Stream& random() { return random_; }

 private:
  std::vector<std::shared_ptr<tweening::TweenCore>> Snapshot() const;
  void Compact();

  std::vector<std::shared_ptr<tweening::TweenCore>> roots_;
  Random::Stream random_;
};

}  // namespace engine
