#pragma once
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"

namespace engine {

class TimerManager;

// Drives the timer managers of one engine in the animation phase.
class TimerSystem final : public EngineSystem {
 public:
  static TimerSystem& Get();
  static TimerSystem* Find();

  void OnAnimate(float deltaTime, float unscaledDeltaTime) override;

  void Add(TimerManager* manager);
  // The first active manager (else the first alive one); a new "TimerManager" object with one when there is none.
  TimerManager& DefaultManager();
  std::vector<TimerManager*> managers();

 private:
  std::vector<Ref<TimerManager>> managers_;
};

}  // namespace engine
