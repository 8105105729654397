#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/coroutine/Coroutine.h"

namespace engine {

class Collider;
class Collision;
class GameObject;
class Transform;

// A piece of behaviour on a game object. The engine calls the hooks below:
//   Awake       when added to (or instantiated on) an object active in hierarchy, else when it first becomes so;
//   OnEnable    each time it becomes enabled and active in hierarchy; OnDisable each time it stops being so;
//   Start       once, before its first Update (a component created during a frame starts at the next frame);
//   Update, LateUpdate, FixedUpdate each frame / fixed step while enabled and active;
//   OnDestroy   when destroyed, if Awake ran;
//   trigger and contact callbacks after each fixed step; OnApplicationPause on focus loss and regain.
// Coroutines started by a component stop when it is destroyed or its object is deactivated.
class Component : public Object {
 public:
  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(const std::string& tag) const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  // Runs the coroutine at once up to its first wait; later resumes happen in the frame loop.
  CoroutineHandle StartCoroutine(Coroutine routine);
  void StopCoroutine(CoroutineHandle handle);
  void StopAllCoroutines();

  // Registered class name ("BoxCollider"), or the C++ type name for unregistered classes.
  std::string typeName() const;

 protected:
  Component() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The base versions of the three per-frame hooks tell the engine the class does not use them, so the frame
  // loop stops calling them for this component.
  virtual void Update() { hooks_ &= ~kUpdate; }
  virtual void LateUpdate() { hooks_ &= ~kLateUpdate; }
  virtual void FixedUpdate() { hooks_ &= ~kFixedUpdate; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider* /*other*/) {}
  virtual void OnTriggerStay(Collider* /*other*/) {}
  virtual void OnTriggerExit(Collider* /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionStay(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}

  // For classes with no per-frame work at all: keeps them out of the frame loop's lists from the start.
  void DisableFrameHooks() { hooks_ = 0; }

 private:
  friend class World;
  friend class GameObject;
  friend class PhysicsWorld;
  friend class Engine;
  friend class CoroutineScheduler;

  static constexpr uint8_t kUpdate = 1, kLateUpdate = 2, kFixedUpdate = 4;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;  // between OnEnable and OnDisable
  bool started_ = false;
  bool destroying_ = false;
  bool listed_ = false;  // entered in the frame loop's lists
  uint8_t hooks_ = kUpdate | kLateUpdate | kFixedUpdate;
  int slots_[3] = {-1, -1, -1};  // positions in the per-frame lists
  int coroutineCount_ = 0;
};

}  // namespace engine

#include "engine/core/GameObject.h"  // the template bodies above need GameObject

namespace engine {
template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
}  // namespace engine
