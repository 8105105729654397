#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
class Transform;
class Scene;

// Hide flags: a transient object is never written out with its scene.
enum HideFlags : uint8_t { HideNone = 0, DontSave = 1 };

// A scene object: name, tag, layer, active flag, a Transform (or RectTransform) and components in the order they
// were added. Objects are owned by the engine; create them with Create or Instantiate, end them with Destroy.
class GameObject final : public Object {
 public:
  // A new active object at the root of the active scene. With rect, its transform is a RectTransform.
  static GameObject* Create(const std::string& name = "GameObject", bool rect = false);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer);
  uint8_t hideFlags() const { return hideFlags_; }
  void SetHideFlags(uint8_t flags) { hideFlags_ = flags; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform* transform() const { return transform_; }
  Scene* scene() const;
  // Slash-separated path from the scene root ("GameRoot/PlayerRoot").
  std::string path() const;

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  Component* AddComponent(std::unique_ptr<Component> component);
  // By registered class name; null (with an error log) when the class is unknown.
  Component* AddComponent(const std::string& className);

  const std::vector<Component*>& components() const { return components_; }
  template <class T>
  T* GetComponent() const {
    for (Component* c : components_)
      if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (Component* c : components_)
      if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
  }
  template <class T>
  bool TryGetComponent(T*& out) const {
    out = GetComponent<T>();
    return out != nullptr;
  }
  // Depth first from this object; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // This object and then its ancestors.
  template <class T>
  T* GetComponentInParent() const;

  // First active object with this name (or slash path) over the loaded scenes.
  static GameObject* Find(const std::string& nameOrPath);
  static GameObject* FindWithTag(const std::string& tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);
  // Every object over the loaded scenes in hierarchy order (the active scene first); stop by returning false.
  static void ForEachLoaded(const std::function<bool(GameObject*)>& f, bool includeInactive);

  // Pre-order walk of this object and its descendants; stop by returning false.
  void ForEachInTree(const std::function<bool(GameObject*)>& f, bool includeInactive = true) const;
  GameObject* parentObject() const;

 private:
  friend class World;
  friend class Transform;
  explicit GameObject(std::string name);

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool constructing_ = false;  // being built from a template: counts as inactive until done
  bool destroying_ = false;
  uint8_t hideFlags_ = HideNone;
  Transform* transform_ = nullptr;
  std::vector<Component*> components_;  // owned; transform first
  Scene* scene_ = nullptr;              // root objects only; children take their root's
  size_t worldIndex_ = 0;
};

}  // namespace engine

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  ForEachInTree(
      [&](GameObject* g) {
        found = g->GetComponent<T>();
        return found == nullptr;
      },
      includeInactive);
  return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  ForEachInTree(
      [&](GameObject* g) {
        for (Component* c : g->components_)
          if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        return true;
      },
      includeInactive);
  return out;
}

template <class T>
T* Object::FindObject(bool includeInactive) {
  T* found = nullptr;
  GameObject::ForEachLoaded(
      [&](GameObject* g) {
        found = g->GetComponent<T>();
        return found == nullptr;
      },
      includeInactive);
  return found;
}

template <class T>
std::vector<T*> Object::FindObjects(bool includeInactive) {
  std::vector<T*> out;
  GameObject::ForEachLoaded(
      [&](GameObject* g) {
        for (T* c : g->GetComponents<T>()) out.push_back(c);
        return true;
      },
      includeInactive);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* g = this; g; g = g->parentObject())
    if (T* c = g->GetComponent<T>()) return c;
  return nullptr;
}

}  // namespace engine
