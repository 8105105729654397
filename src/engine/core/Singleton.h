#pragma once
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"

namespace engine::singleton {

// The singleton toolkit both game modes build their singleton bases on: where the one instance of a type lives,
// how a component singleton claims its place, how one is made on an object of its own. Every slot registers its
// own reset with the process state, so ResetProcessState() drops every singleton at once.

// The instance of a plain singleton T (made by its base, which is T's friend).
template <class T>
std::unique_ptr<T>& PlainSlot() {
  static std::unique_ptr<T> instance;
  static const bool registered = (OnProcessReset([] { instance.reset(); }), true);
  (void)registered;
  return instance;
}

// The stored component of a component singleton T: a checked reference, so a component whose scene object was
// destroyed counts as absent.
template <class T>
Ref<T>& ComponentSlot() {
  static Ref<T> instance;
  static const bool registered = (OnProcessReset([] { instance.reset(); }), true);
  (void)registered;
  return instance;
}

// The first component of T keeps the place; a second one destroys its own scene object. False for that second one.
template <class T>
bool ClaimOrDestroy(T* self) {
  Ref<T>& s = ComponentSlot<T>();
  if (s && s.get() != self) {
    Object::Destroy(self->gameObject());
    return false;
  }
  s = self;
  return true;
}

// Every new component of T takes the place of the one before.
template <class T>
void Replace(T* self) {
  ComponentSlot<T>() = self;
}

struct NewObject {
  std::string name;
  bool keepAcrossLoads = false;
  bool transient = false;  // flagged not to be saved with the scene
};

// A new scene object holding a new T, stored as the instance.
template <class T>
T* MakeOnNewObject(const NewObject& how) {
  GameObject* go = GameObject::Create(how.name);
  if (how.transient) go->SetHideFlags(DontSave);
  if (how.keepAcrossLoads) Object::DontDestroyOnLoad(go);
  T* t = go->AddComponent<T>();
  ComponentSlot<T>() = t;
  return t;
}

}  // namespace engine::singleton
