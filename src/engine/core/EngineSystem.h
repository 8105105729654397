#pragma once

namespace engine {

class GameObject;

// A per-engine service that takes part in the frame (physics, tweens, timers, UI events, rendering...). Systems
// are created on first use through Engine::GetSystem<T>() and live as long as their engine. Within one phase
// they run by ascending order(), then by creation.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual int order() const { return 0; }

  // 1. after input is sampled (UI events, completions of asynchronous loads)
  virtual void OnInputSampled() {}
  // 3. each fixed step, after the FixedUpdate hooks (physics step, then trigger and contact callbacks)
  virtual void OnFixedStep(float /*fixedDeltaTime*/) {}
  // 6. after Update and the coroutines (tweens, timers, animators)
  virtual void OnAnimate(float /*deltaTime*/, float /*unscaledDeltaTime*/) {}
  // after LateUpdate, before drawing (layout, syncing what is drawn)
  virtual void OnLateFrame() {}
  // 8. desktop drawing
  virtual void OnRender() {}
  // 9. end of frame, before destroyed objects go
  virtual void OnEndOfFrame() {}

  // A game object changed layer (collision filtering must follow at once).
  virtual void OnLayerChanged(GameObject& /*obj*/) {}
  // A scene load is about to destroy every object that does not survive it.
  virtual void OnSceneUnloading() {}
};

}  // namespace engine
