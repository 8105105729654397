#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/FieldCodec.h"

namespace engine {

class Component;

// One serialised field of a component class: reads it from template JSON and writes it back into `out` (tree
// dumps and copies of live objects go through the same table). Both take the JSON by reference only, so the
// files that register fields need no more than its declaration.
struct FieldInfo {
  std::string name;
  std::function<void(Component&, const nlohmann::json&, FieldReadContext&)> read;
  std::function<void(const Component&, nlohmann::json& out, FieldWriteContext&)> write;
};

struct ComponentClass {
  std::string name;
  std::type_index type = std::type_index(typeid(void));
  std::function<std::unique_ptr<Component>()> create;  // empty for abstract classes
  std::vector<FieldInfo> fields;                       // own fields
  std::type_index base = std::type_index(typeid(void));  // registered base class whose fields come first

  // Own fields and the inherited ones, base first.
  std::vector<const FieldInfo*> allFields() const;
  const FieldInfo* FindField(const std::string& name) const;
};

template <class T>
class ClassBuilder;

// Logs an error for field names that clash with the keys of a template's component entry.
void CheckFieldName(const std::string& cls, const std::string& field);

// Component classes by name: a factory and a field table per class. Game code fills it with one registration
// per class (MAW_COMPONENT below); templates, scenes and the screen managers create components through it.
class ComponentRegistry {
 public:
  static ComponentRegistry& instance();

  template <class T>
  ClassBuilder<T> Register(const std::string& name);

  const ComponentClass* Find(const std::string& name) const;
  const ComponentClass* Find(std::type_index type) const;
  // The registered class of a live component (its most derived registered type), or null.
  const ComponentClass* ClassOf(const Component& c) const;
  std::unique_ptr<Component> Create(const std::string& name) const;
  std::vector<std::string> names() const;

  ComponentClass& Add(ComponentClass cls);

 private:
  std::unordered_map<std::string, std::unique_ptr<ComponentClass>> byName_;
  std::unordered_map<std::type_index, ComponentClass*> byType_;
};

// Fluent field registration:
//   MAW_COMPONENT(BoxCollider) { c.Base<Collider>().Field("size", &BoxCollider::size_); }
//   c.Property("size", &BoxCollider::size, &BoxCollider::SetSize);   // through a getter and a setter
template <class T>
class ClassBuilder {
 public:
  explicit ClassBuilder(ComponentClass& cls) : cls_(cls) {}

  template <class B>
  ClassBuilder& Base() {
    cls_.base = std::type_index(typeid(B));
    return *this;
  }
  // Abstract classes: registered for their fields only.
  ClassBuilder& NoFactory() {
    cls_.create = nullptr;
    return *this;
  }

  template <class V, class C>
  ClassBuilder& Field(const std::string& name, V C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    CheckFieldName(cls_.name, name);
    cls_.fields.push_back(FieldInfo{
        name,
        [member](Component& c, const nlohmann::json& j, FieldReadContext& ctx) {
          FieldCodec<V>::Read(j, static_cast<T&>(c).*member, ctx);
        },
        [member](const Component& c, nlohmann::json& out, FieldWriteContext& ctx) {
          FieldCodec<V>::Write(static_cast<const T&>(c).*member, out, ctx);
        }});
    return *this;
  }

  template <class G, class S>
  ClassBuilder& Property(const std::string& name, G getter, S setter) {
    CheckFieldName(cls_.name, name);
    using V = std::decay_t<std::invoke_result_t<G, const T&>>;
    cls_.fields.push_back(FieldInfo{
        name,
        [setter](Component& c, const nlohmann::json& j, FieldReadContext& ctx) {
          V v{};
          FieldCodec<V>::Read(j, v, ctx);
          std::invoke(setter, static_cast<T&>(c), v);
        },
        [getter](const Component& c, nlohmann::json& out, FieldWriteContext& ctx) {
          FieldCodec<V>::Write(std::invoke(getter, static_cast<const T&>(c)), out, ctx);
        }});
    return *this;
  }

 private:
  ComponentClass& cls_;
};

template <class T>
ClassBuilder<T> ComponentRegistry::Register(const std::string& name) {
  ComponentClass cls;
  cls.name = name;
  cls.type = std::type_index(typeid(T));
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
    cls.create = [] { return std::unique_ptr<Component>(new T()); };
  }
  return ClassBuilder<T>(Add(std::move(cls)));
}

}  // namespace engine

#define MAW_CAT_INNER(a, b) a##b
#define MAW_CAT(a, b) MAW_CAT_INNER(a, b)

// Registers a component class under its own (unqualified) name; the block that follows fills the field table
// through the builder `c`. Use once per class, in its .cpp file.
#define MAW_COMPONENT(Type) MAW_COMPONENT_NAMED(Type, #Type)
// One counter value per use (not the line): files compiled together in one unit never clash.
#define MAW_COMPONENT_NAMED(Type, Name) MAW_COMPONENT_WITH_ID(Type, Name, __COUNTER__)
#define MAW_COMPONENT_WITH_ID(Type, Name, Id)                                                       \
  static void MAW_CAT(maw_fields_, Id)(::engine::ClassBuilder<Type> & c);                           \
  static const bool MAW_CAT(maw_registered_, Id) = [] {                                             \
    auto builder = ::engine::ComponentRegistry::instance().Register<Type>(Name);                    \
    MAW_CAT(maw_fields_, Id)(builder);                                                              \
    return true;                                                                                    \
  }();                                                                                              \
  static void MAW_CAT(maw_fields_, Id)([[maybe_unused]] ::engine::ClassBuilder<Type> & c)
