#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/core/TypeName.h"

namespace City {

// The City's singleton bases: the engine's singleton toolkit (the classic bases' too) in the City's spelling
// (Inst(), HasInst()). Every instance is dropped by engine::ResetProcessState(); ResetForTests() drops one.

// T's full type name with the namespaces joined by dots ("City.ABLoader"): the name of the objects that the
// component singletons make.
template <class T>
std::string FullTypeName() {
  return engine::DottedTypeName(typeid(T));
}

// A plain service made with T's parameterless constructor on first access. It is never replaced or destroyed,
// so it outlives scene changes.
template <class T>
class BaseManager {
 public:
  static T& Inst() {
    auto& slot = engine::singleton::PlainSlot<T>();
    if (!slot) slot.reset(new T());
    return *slot;
  }
  static bool HasInst() { return static_cast<bool>(engine::singleton::PlainSlot<T>()); }
  static void ResetForTests() { engine::singleton::PlainSlot<T>().reset(); }

 protected:
  BaseManager() = default;
};

// Inst(): the stored component, else a new object named after T (kept across scene loads) holding a new T.
// A second component of T destroys its own scene object; derived classes that override Awake call this Awake
// first and stop when isDuplicate() is true.
template <class T>
class SingletonAutoMono : public engine::Component {
 public:
  static T* Inst() {
    if (T* t = engine::singleton::ComponentSlot<T>().get()) return t;
    return engine::singleton::MakeOnNewObject<T>({FullTypeName<T>(), true, false});
  }
  static bool HasInst() { return static_cast<bool>(engine::singleton::ComponentSlot<T>()); }

 protected:
  void Awake() override { duplicate_ = !engine::singleton::ClaimOrDestroy(static_cast<T*>(this)); }
  bool isDuplicate() const { return duplicate_; }

 private:
  bool duplicate_ = false;
};

// Inst(): the stored component only (none until a component of T was created). Every new component stores
// itself, replacing the one before. Derived classes that override Awake call this Awake first.
template <class T>
class SingletonMono : public engine::Component {
 public:
  static T* Inst() { return engine::singleton::ComponentSlot<T>().get(); }

 protected:
  void Awake() override { engine::singleton::Replace(static_cast<T*>(this)); }
};

}  // namespace City
