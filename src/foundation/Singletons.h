#pragma once
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"

namespace classic {

// The class name of T without namespaces ("UIMgr"), used to name the objects the component singletons make.
template <class T>
std::string SingletonName() {
  return engine::UnqualifiedTypeName<T>();
}

// A plain object made with its default constructor on first access and never replaced. It lives for the
// whole process; ResetForTests() drops it so tests can start from scratch.
template <class T>
class BaseManager {
 public:
  static T& Instance() {
    if (!slot()) slot().reset(new T());
    return *slot();
  }
  static void ResetForTests() { slot().reset(); }

 protected:
  BaseManager() = default;

 private:
  static std::unique_ptr<T>& slot() {
    static std::unique_ptr<T> instance;
    return instance;
  }
};

// As BaseManager, created under a lock (tested once outside and once inside it).
template <class T>
class Singleton {
 public:
  static T& Instance() {
    if (!slot()) {
      std::lock_guard<std::mutex> lock(mutex());
      if (!slot()) slot().reset(new T());
    }
    return *slot();
  }
  static void ResetForTests() {
    std::lock_guard<std::mutex> lock(mutex());
    slot().reset();
  }

 protected:
  Singleton() = default;

 private:
  static std::unique_ptr<T>& slot() {
    static std::unique_ptr<T> instance;
    return instance;
  }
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
  void Awake() override {
    if (stored() && stored().get() != static_cast<T*>(this)) {
      duplicate_ = true;
      engine::Object::Destroy(gameObject());
      return;
    }
    stored() = static_cast<T*>(this);
  }
  bool isDuplicate() const { return duplicate_; }

  static engine::Ref<T>& stored() {
    static engine::Ref<T> instance;
    return instance;
  }
  static T* MakeOnNewObject(bool keepAcrossLoads) {
    engine::GameObject* go = engine::GameObject::Create(SingletonName<T>());
    go->SetHideFlags(engine::DontSave);
    if (keepAcrossLoads) engine::Object::DontDestroyOnLoad(go);
    T* t = go->AddComponent<T>();
    stored() = t;
    return t;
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
