#pragma once
#include <mutex>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/core/TypeName.h"

namespace classic {

// The classic singleton bases, on the engine's singleton toolkit (the City's bases are the same toolkit in the
// City's spelling). Every instance is dropped by engine::ResetProcessState(); ResetForTests() drops one.

// The class name of T without namespaces ("UIMgr"), used to name the objects the component singletons make.
template <class T>
std::string SingletonName() {
  return engine::UnqualifiedTypeName<T>();
}

// A plain object made with its default constructor on first access and never replaced. It lives for the
// whole process.
template <class T>
class BaseManager {
 public:
  static T& Instance() {
    auto& slot = engine::singleton::PlainSlot<T>();
    if (!slot) slot.reset(new T());
    return *slot;
  }
  static void ResetForTests() { engine::singleton::PlainSlot<T>().reset(); }

 protected:
  BaseManager() = default;
};

// As BaseManager, created under a lock (tested once outside and once inside it).
template <class T>
class Singleton {
 public:
  static T& Instance() {
    auto& slot = engine::singleton::PlainSlot<T>();
    if (!slot) {
      std::lock_guard<std::mutex> lock(mutex());
      if (!slot) slot.reset(new T());
    }
    return *slot;
  }
  static void ResetForTests() {
    std::lock_guard<std::mutex> lock(mutex());
    engine::singleton::PlainSlot<T>().reset();
  }

 protected:
  Singleton() = default;

 private:
  static std::mutex& mutex() {
    static std::mutex m;
    return m;
  }
};

// Component singletons. The stored instance is a checked reference, so a component whose object was destroyed
// (a scene change) counts as absent and the next scene registers a fresh one. Derived classes that override
// Awake must call the base Awake first.
template <class T>
class ComponentSingletonBase : public engine::Component {
 public:
  static bool HasInstance() { return static_cast<bool>(stored()); }

 protected:
  // A second component of the type destroys its own scene object; the first one registers itself.
  void Awake() override { duplicate_ = !engine::singleton::ClaimOrDestroy(static_cast<T*>(this)); }
  bool isDuplicate() const { return duplicate_; }

  static engine::Ref<T>& stored() { return engine::singleton::ComponentSlot<T>(); }
  static T* MakeOnNewObject(bool keepAcrossLoads) {
    return engine::singleton::MakeOnNewObject<T>({SingletonName<T>(), keepAcrossLoads, true});
  }

 private:
  bool duplicate_ = false;
};

// GetInstance(): makes a new object named after T, transient and kept across scene loads, when there is none.
template <class T>
class SingletonAutoMono : public ComponentSingletonBase<T> {
 public:
  static T* GetInstance() {
    if (T* t = ComponentSingletonBase<T>::stored().get()) return t;
    return ComponentSingletonBase<T>::MakeOnNewObject(true);
  }
};

// Instance(): the stored component, else one found in the loaded scenes, else a new transient object named
// after T holding a new component.
template <class T>
class SingletonMono : public ComponentSingletonBase<T> {
 public:
  static T* Instance() {
    auto& s = ComponentSingletonBase<T>::stored();
    if (T* t = s.get()) return t;
    if (T* found = engine::Object::FindObject<T>()) {
      s = found;
      return found;
    }
    return ComponentSingletonBase<T>::MakeOnNewObject(false);
  }
};

// Same behaviour as SingletonMono (a separate base, as the game distinguishes them).
template <class T>
class SceneSingleton : public SingletonMono<T> {};

}  // namespace classic
