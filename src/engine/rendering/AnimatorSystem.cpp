/*
 * Keeps the enabled animators in a list and advances them each frame, with every animator storing
 * its own slot so that Add and Remove need no search.
 */
#include "engine/rendering/AnimatorSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/rendering/Animator.h"

namespace engine {

AnimatorSystem* AnimatorSystem::Find() {
  Engine* e = Engine::currentOrNull();
  return e ? e->FindSystem<AnimatorSystem>() : nullptr;
}

void AnimatorSystem::Add(Animator* a) {
  if (a->systemIndex_ >= 0) return;
  a->systemIndex_ = static_cast<int>(animators_.size());
  animators_.push_back(a);
}

void AnimatorSystem::Remove(Animator* a) {
  int i = a->systemIndex_;
  // An animator that was never added or is already out is ignored, so OnDisable followed by the
  // destructor is fine.
  if (i < 0 || static_cast<size_t>(i) >= animators_.size() || animators_[static_cast<size_t>(i)] != a) return;
  animators_[static_cast<size_t>(i)] = nullptr;  // compacted after the pass; removal may happen during one
  a->systemIndex_ = -1;
}

void AnimatorSystem::OnAnimate(float deltaTime, float unscaledDeltaTime) {
  // Uses an index and rereads the size, because an Advance may add animators and make the vector
  // reallocate.
  for (size_t i = 0; i < animators_.size(); ++i) {
    Animator* a = animators_[i];
    if (!a) continue;
    try {
      a->Advance(a->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaledDeltaTime : deltaTime);
    } catch (const std::exception& e) {
      Debug::LogError("Animator on '" + a->gameObject()->path() + "': " + e.what());
    }
  }
  size_t out = 0;
  // Closes the gaps in order and renumbers the slots, which Remove depends on.
  for (Animator* a : animators_) {
    if (!a) continue;
    a->systemIndex_ = static_cast<int>(out);
    animators_[out++] = a;
  }
  animators_.resize(out);
}

}  // namespace engine
