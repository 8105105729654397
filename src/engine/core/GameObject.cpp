/*
 * Implements the object side of the scene tree: creation, activation and adding components are
 * passed to the current engine's world, while paths and searches are worked out here by walking
 * transforms. Lookups by name, tag or type rest on ForEachInTree, run on each root the world
 * offers, and a callback that returns false ends the walk. Parent links live in the transforms, so
 * parentObject is the base for path() and scene().
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
  // Deletes in reverse order of adding, so the transform, which comes first, is still there while
  // the other components are destroyed.
  for (auto it = components_.rbegin(); it != components_.rend(); ++it) delete *it;
}

GameObject* GameObject::Create(const std::string& name, bool rect) {
  return Engine::current().world().CreateObject(name, rect);
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Debug::LogError("Layer " + std::to_string(layer) + " is outside 0..31 (object '" + path() + "')");
    return;
  }
  if (layer == layer_) return;
  // Stored before the systems are told, so that they read the new layer from the object.
  layer_ = layer;
  for (EngineSystem* s : Engine::current().systems()) s->OnLayerChanged(*this);
}

void GameObject::SetActive(bool active) { Engine::current().world().SetActive(this, active); }

Scene* GameObject::scene() const {
  const GameObject* g = this;
  while (GameObject* p = g->parentObject()) g = p;
  return g->scene_;
}

std::string GameObject::path() const {
  std::string out = name_;
  for (const GameObject* p = parentObject(); p; p = p->parentObject()) out = p->name_ + "/" + out;
  return out;
}

GameObject* GameObject::parentObject() const {
  // An object that has no transform yet counts as a root, so path() then gives just its name.
  return transform_ && transform_->parent() ? transform_->parent()->gameObject() : nullptr;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  return Engine::current().world().AddComponent(this, std::move(component));
}

Component* GameObject::AddComponent(const std::string& className) {
  auto c = ComponentRegistry::instance().Create(className);
  if (!c) {
    Debug::LogError("No component class named '" + className + "' (adding to '" + path() + "')");
    return nullptr;
  }
  return AddComponent(std::move(c));
}

void GameObject::ForEachInTree(const std::function<bool(GameObject*)>& f, bool includeInactive) const {
  // When inactive objects are left out, an inactive starting object ends the walk before f is
  // called at all.
  if (!includeInactive && !activeInHierarchy_) return;
  std::vector<const GameObject*> stack{this};
  while (!stack.empty()) {
    const GameObject* g = stack.back();
    stack.pop_back();
    if (!f(const_cast<GameObject*>(g))) return;
    // Children are read after f has run, so those f adds to g are visited too. The stack holds
    // plain pointers, so f must not delete objects still waiting on it.
    const auto& kids = g->transform_->children();
    // Pushed last to first because the stack pops the newest: children A, B go in as B, A, and A
    // with its whole subtree is visited before B.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
      const GameObject* k = (*it)->gameObject();
      if (includeInactive || k->activeInHierarchy_) stack.push_back(k);
    }
  }
}

GameObject* GameObject::Find(const std::string& nameOrPath) {
  World& world = Engine::current().world();
  GameObject* found = nullptr;
  if (nameOrPath.find('/') != std::string::npos) {
    // "/A/B/C" and "A/B/C" both give the root name "A" and the rest "B/C"; "/A" leaves the rest
    // empty and means the root itself.
    std::string p = nameOrPath[0] == '/' ? nameOrPath.substr(1) : nameOrPath;
    size_t slash = p.find('/');
    std::string rootName = p.substr(0, slash);
    std::string rest = slash == std::string::npos ? "" : p.substr(slash + 1);
    world.ForEachRoot([&](GameObject* root) {
      if (root->name_ != rootName) return true;
      Transform* t = rest.empty() ? root->transform_ : root->transform_->Find(rest);
      // An inactive match is not accepted, and the search goes on to further roots of the same
      // name.
      if (t && t->gameObject()->activeInHierarchy_) found = t->gameObject();
      return found == nullptr;
    });
    return found;
  }
  world.ForEachRoot([&](GameObject* root) {
    root->ForEachInTree(
        [&](GameObject* g) {
          if (g->name_ == nameOrPath) found = g;
          return found == nullptr;
        },
        false);
    return found == nullptr;
  });
  return found;
}

void GameObject::ForEachLoaded(const std::function<bool(GameObject*)>& f, bool includeInactive) {
  // Carries the callback's answer out of the inner walk, which returns nothing; without it, a stop
  // would end only the current root's tree and the next root would still be visited.
  bool go = true;
  Engine::current().world().ForEachRoot([&](GameObject* root) {
    root->ForEachInTree(
        [&](GameObject* g) {
          go = f(g);
          return go;
        },
        includeInactive);
    return go;
  });
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
  // Collects every active match first, then takes the first in walk order.
  auto all = FindGameObjectsWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
  std::vector<GameObject*> out;
  Engine::current().world().ForEachRoot([&](GameObject* root) {
    root->ForEachInTree(
        [&](GameObject* g) {
          if (g->tag_ == tag) out.push_back(g);
          return true;
        },
        false);
    return true;
  });
  return out;
}

}  // namespace engine
