#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

class Animator;

// Advances every enabled animator once per frame, after Update and the coroutines.
class AnimatorSystem final : public EngineSystem {
 public:
  static AnimatorSystem* Find();
  void Add(Animator* a);
  void Remove(Animator* a);
  void OnAnimate(float deltaTime, float unscaledDeltaTime) override;
  std::size_t count() const { return animators_.size(); }

 private:
  std::vector<Animator*> animators_;
};

}  // namespace engine
