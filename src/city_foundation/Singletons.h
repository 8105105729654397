#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace City {

// T's full type name with the namespaces joined by dots ("City.ABLoader"): the name of the objects that the
// component singletons make.
std::string FullTypeName(const std::type_info& type);
template <class T>
std::string FullTypeName() {
  return FullTypeName(typeid(T));
}

// A plain service made with T's parameterless constructor on first access. It is never replaced or destroyed,
// so it outlives scene changes; ResetForTests() drops it so tests can start from scratch.
template <class T>
class BaseManager {
 public:
  static T& Inst() {
    if (!slot()) slot().reset(new T());
    return *slot();
  }
  static bool HasInst() { return static_cast<bool>(slot()); }
  static void ResetForTests() { slot().reset(); }

 protected:
  BaseManager() = default;

 private:
  static std::unique_ptr<T>& slot() {
    static std::unique_ptr<T> instance;
    return instance;
  }
};

// The stored component of a component singleton: a checked reference, so a component whose scene object was
// destroyed counts as absent.
template <class T>
class StoredInstance {
 public:
  static engine::Ref<T>& stored() {
    static engine::Ref<T> instance;
    return instance;
  }
};

// Inst(): the stored component, else a new object named after T (kept across scene loads) holding a new T.
// A second component of T destroys its own scene object; derived classes that override Awake call this Awake
// first and stop when isDuplicate() is true.
template <class T>
class SingletonAutoMono : public engine::Component, public StoredInstance<T> {
 public:
  static T* Inst() {
    if (T* t = StoredInstance<T>::stored().get()) return t;
    engine::GameObject* go = engine::GameObject::Create(FullTypeName<T>());
    engine::Object::DontDestroyOnLoad(go);
    T* t = go->AddComponent<T>();
    StoredInstance<T>::stored() = t;
    return t;
  }
  static bool HasInst() { return static_cast<bool>(StoredInstance<T>::stored()); }

 protected:
  void Awake() override {
    auto& s = StoredInstance<T>::stored();
    if (s && s.get() != static_cast<T*>(this)) {
      duplicate_ = true;
      engine::Object::Destroy(gameObject());
      return;
    }
    s = static_cast<T*>(this);
  }
  bool isDuplicate() const { return duplicate_; }

 private:
  bool duplicate_ = false;
};

// Inst(): the stored component only (none until a component of T was created). Every new component stores
// itself, replacing the one before. Derived classes that override Awake call this Awake first.
template <class T>
class SingletonMono : public engine::Component, public StoredInstance<T> {
 public:
  static T* Inst() { return StoredInstance<T>::stored().get(); }

 protected:
  void Awake() override { StoredInstance<T>::stored() = static_cast<T*>(this); }
};

}  // namespace City
