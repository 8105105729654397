/*
 * Keeps component classes findable by name and by C++ type, and uses them to create instances,
 * look up fields and find a component on an object by type name. Two indexes share each class:
 * byName_ owns it and byType_ points at the same object. A class names its base by type, not by
 * pointer, so inheritance is resolved through the registry at query time and a base may be
 * registered after its derived class.
 */
#include "engine/scene/ComponentRegistry.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"

namespace engine {

ComponentRegistry& ComponentRegistry::instance() {
  static ComponentRegistry registry;
  return registry;
}

ComponentClass& ComponentRegistry::Add(ComponentClass cls) {
  auto it = byName_.find(cls.name);

  if (it != byName_.end()) {
    // Two classes under one name would make templates ambiguous; the first keeps the name.
    Debug::LogError("Component class name registered twice: " + cls.name);
    return *it->second;
  }
  auto owned = std::make_unique<ComponentClass>(std::move(cls));
  ComponentClass& ref = *owned;
  // This must run before the move below, which leaves owned null. Moving the unique_ptr does not
  // move the class itself, so ref and this pointer stay valid.
  byType_[ref.type] = owned.get();
  byName_[ref.name] = std::move(owned);
  return ref;
}

const ComponentClass* ComponentRegistry::Find(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

const ComponentClass* ComponentRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

// Looks up the object's dynamic type exactly: a component whose own class is unregistered gives
// null even when its base is registered.
const ComponentClass* ComponentRegistry::ClassOf(const Component& c) const { return Find(std::type_index(typeid(c))); }

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& name) const {
  const ComponentClass* cls = Find(name);
  if (!cls || !cls->create) return nullptr;
  return cls->create();
}

std::vector<std::string> ComponentRegistry::names() const {
  std::vector<std::string> out;
  for (auto& [n, c] : byName_) out.push_back(n);
  return out;
}

// Lists inherited fields first, from the root of the chain down. A base of void means there is
// none, and an unregistered base ends the chain, adding nothing.
std::vector<const FieldInfo*> ComponentClass::allFields() const {
  std::vector<const FieldInfo*> out;
  if (base != std::type_index(typeid(void))) {
    if (const ComponentClass* b = ComponentRegistry::instance().Find(base)) out = b->allFields();
  }
  for (const FieldInfo& f : fields) out.push_back(&f);
  return out;
}

// Searches the class's own fields before its base, so a derived field hides a base field of the
// same name, whereas allFields lists both.
const FieldInfo* ComponentClass::FindField(const std::string& fieldName) const {
  for (const FieldInfo& f : fields)
    if (f.name == fieldName) return &f;
  if (base != std::type_index(typeid(void))) {
    if (const ComponentClass* b = ComponentRegistry::instance().Find(base)) return b->FindField(fieldName);
  }
  return nullptr;
}

void CheckFieldName(const std::string& cls, const std::string& field) {
  // "type" and "enabled" are keys of the component entry itself; a field of that name could never be set.
  if (field == "type" || field == "enabled")
    Debug::LogError("Component class " + cls + " names a field '" + field + "', a reserved key of templates");
}

std::string RegisteredTypeName(const Component& c) {
  if (const ComponentClass* cls = ComponentRegistry::instance().ClassOf(c)) return cls->name;
  return UnqualifiedTypeName(typeid(c));
}

// Works in two passes, so an exact match anywhere on the object beats a derived one: with a
// derived component listed before a base one, asking for the base name returns the second.
Component* FindComponentByTypeName(GameObject* go, const std::string& typeName) {
  const ComponentClass* cls = ComponentRegistry::instance().Find(typeName);
  for (Component* c : go->components()) {
    if (cls && std::type_index(typeid(*c)) == cls->type) return c;
    // Also finds components of unregistered classes, by their unqualified C++ type name.
    if (RegisteredTypeName(*c) == typeName) return c;
  }
  // A registered base class name matches derived components too.
  if (cls) {
    for (Component* c : go->components()) {
      // Climbs from the component's own class through its bases, stopping at void or at a base
      // that is not registered.
      for (const ComponentClass* k = ComponentRegistry::instance().ClassOf(*c); k;
           k = k->base == std::type_index(typeid(void)) ? nullptr : ComponentRegistry::instance().Find(k->base)) {
        if (k == cls) return c;
      }
    }
  }
  return nullptr;
}

Transform* TransformOf(GameObject* go) { return go->transform(); }

}  // namespace engine
