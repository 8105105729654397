#pragma once
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

// Only the declaration of the JSON type: a component's translation unit passes values by reference and never
// looks inside them, so it does not pay for the whole library. Every inspection of a value is in FieldCodec.cpp.
#include <nlohmann/json_fwd.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/resources/Asset.h"

namespace engine {

class Component;
class GameObject;
class Transform;

// A template, scene or field that cannot be loaded. The message names the file, the object path and the field.
class TemplateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What a field reader can ask of the load in progress.
class FieldReadContext {
 public:
  virtual ~FieldReadContext() = default;
  // Object at a path inside the template being built ("" is its root); null when there is none.
  virtual GameObject* ResolveObject(const nlohmann::json& ref) = 0;
  // An asset named by {"asset": path[, "sub": name]}; null when there is none.
  virtual std::shared_ptr<Asset> ResolveAsset(const nlohmann::json& ref, std::type_index type) = 0;
  // Throws TemplateError naming file, object and field.
  [[noreturn]] virtual void Fail(const std::string& what) = 0;
};

// What a field writer can ask: how to name an object or an asset in the output.
class FieldWriteContext {
 public:
  virtual ~FieldWriteContext() = default;
  virtual nlohmann::json ObjectRef(const GameObject* obj) = 0;
  virtual nlohmann::json AssetRef(const std::shared_ptr<Asset>& asset) = 0;
};

// Name of a registered component class of a live component (used to write component references).
std::string RegisteredTypeName(const Component& c);
// Finds a component of a registered class name on an object, or null.
Component* FindComponentByTypeName(GameObject* go, const std::string& typeName);
Transform* TransformOf(GameObject* go);

// How a field type is read from and written to template JSON:
//   static void Read(const nlohmann::json& j, T& v, FieldReadContext& ctx);   // ctx.Fail on bad input
//   static void Write(const T& v, nlohmann::json& out, FieldWriteContext& ctx);
// Specialise it for a value type of your own; define the members in a .cpp file that includes the JSON library.
template <class T, class Enable = void>
struct FieldCodec;

namespace detail {
// The shortest decimal that reads back as the same float (0.3f is written 0.3, not 0.30000001192092896).
inline double ShortestFloat(float v) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof(buf), v);
  return std::strtod(std::string(buf, r.ptr).c_str(), nullptr);
}

// The arithmetic types the codec reads and writes (defined for exactly these in FieldCodec.cpp).
template <class T>
inline constexpr bool kCodecNumber =
    std::is_same_v<T, char> || std::is_same_v<T, signed char> || std::is_same_v<T, unsigned char> ||
    std::is_same_v<T, short> || std::is_same_v<T, unsigned short> || std::is_same_v<T, int> ||
    std::is_same_v<T, unsigned> || std::is_same_v<T, long> || std::is_same_v<T, unsigned long> ||
    std::is_same_v<T, long long> || std::is_same_v<T, unsigned long long> || std::is_same_v<T, float> ||
    std::is_same_v<T, double>;
template <class T>
void ReadNumber(const nlohmann::json& j, T& v, FieldReadContext& ctx);
template <class T>
void WriteNumber(T v, nlohmann::json& out);
// Enumerations travel as their value.
int ReadEnumValue(const nlohmann::json& j, FieldReadContext& ctx);

// Lists are read and written element by element through these, so only the element type's codec is generated
// where the field is registered.
struct ListReader {
  void* list;
  void (*begin)(void* list, size_t n);  // makes room for n elements
  void (*readAt)(void* list, size_t i, const nlohmann::json& e, FieldReadContext& ctx);
};
struct ListWriter {
  const void* list;
  size_t size;
  void (*writeAt)(const void* list, size_t i, nlohmann::json& out, FieldWriteContext& ctx);
};
// Any length ("expected an array").
void ReadList(const nlohmann::json& j, const ListReader& r, FieldReadContext& ctx);
// Exactly n elements ("expected an array of n items").
void ReadFixedList(const nlohmann::json& j, size_t n, const ListReader& r, FieldReadContext& ctx);
void WriteList(const ListWriter& w, nlohmann::json& out, FieldWriteContext& ctx);

// References: the object named by {"ref": path}, null for a null reference; fails when it names nothing.
GameObject* ReadObjectRef(const nlohmann::json& j, FieldReadContext& ctx);
// The component a reference names: by "component" class name, else the object's transform (transform types)
// or its first component that `cast` accepts; null for a null reference. `cast` is the field type's
// dynamic_cast, returning the field type's pointer as void*.
using ComponentCast = void* (*)(Component* c);
void* ReadComponentRef(const nlohmann::json& j, ComponentCast cast, bool isTransform, FieldReadContext& ctx);
void WriteObjectRef(const GameObject* go, nlohmann::json& out, FieldWriteContext& ctx);
void WriteComponentRef(const Component* c, bool isTransform, nlohmann::json& out, FieldWriteContext& ctx);
template <class T>
void* CastComponent(Component* c) {
  return dynamic_cast<T*>(c);
}

// Asset references: `assign` stores the resolved asset in the field if it has the field's type and says
// whether it did.
using AssetAssign = bool (*)(void* field, std::shared_ptr<Asset> asset);
void ReadAssetRef(const nlohmann::json& j, void* field, std::type_index type, AssetAssign assign,
                  FieldReadContext& ctx);
void WriteAssetRef(const std::shared_ptr<Asset>& asset, nlohmann::json& out, FieldWriteContext& ctx);
template <class A>
bool AssignAsset(void* field, std::shared_ptr<Asset> asset) {
  auto& f = *static_cast<std::shared_ptr<A>*>(field);
  f = std::dynamic_pointer_cast<A>(std::move(asset));
  return f != nullptr;
}
}  // namespace detail

// Value types with a fixed form, defined in FieldCodec.cpp.
#define MAW_FIELD_CODEC_OUT_OF_LINE(Type)                                             \
  template <>                                                                         \
  struct FieldCodec<Type> {                                                           \
    static void Read(const nlohmann::json& j, Type& v, FieldReadContext& ctx);        \
    static void Write(const Type& v, nlohmann::json& out, FieldWriteContext& ctx);    \
  }
MAW_FIELD_CODEC_OUT_OF_LINE(bool);
MAW_FIELD_CODEC_OUT_OF_LINE(std::string);
// A field that keeps raw JSON (the component's own file includes the library to use it).
MAW_FIELD_CODEC_OUT_OF_LINE(nlohmann::json);
MAW_FIELD_CODEC_OUT_OF_LINE(Vector2);
MAW_FIELD_CODEC_OUT_OF_LINE(Vector3);
MAW_FIELD_CODEC_OUT_OF_LINE(Vector4);
// Rotations are written as Euler angles in degrees.
MAW_FIELD_CODEC_OUT_OF_LINE(Quaternion);
// Colours: [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
MAW_FIELD_CODEC_OUT_OF_LINE(Color);
MAW_FIELD_CODEC_OUT_OF_LINE(Rect);
#undef MAW_FIELD_CODEC_OUT_OF_LINE

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  static_assert(detail::kCodecNumber<T>, "no field codec for this arithmetic type");
  static void Read(const nlohmann::json& j, T& v, FieldReadContext& ctx) { detail::ReadNumber(j, v, ctx); }
  static void Write(T v, nlohmann::json& out, FieldWriteContext&) { detail::WriteNumber(v, out); }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
  static void Read(const nlohmann::json& j, T& v, FieldReadContext& ctx) {
    v = static_cast<T>(detail::ReadEnumValue(j, ctx));
  }
  static void Write(T v, nlohmann::json& out, FieldWriteContext&) { detail::WriteNumber(static_cast<int>(v), out); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static void Read(const nlohmann::json& j, std::vector<T>& v, FieldReadContext& ctx) {
    detail::ReadList(j, {&v, &Begin, &Append}, ctx);
  }
  static void Write(const std::vector<T>& v, nlohmann::json& out, FieldWriteContext& ctx) {
    detail::WriteList({&v, v.size(), &WriteAt}, out, ctx);
  }

 private:
  static void Begin(void* list, size_t n) {
    auto& v = *static_cast<std::vector<T>*>(list);
    v.clear();
    v.reserve(n);
  }
  // Elements arrive in order.
  static void Append(void* list, size_t, const nlohmann::json& e, FieldReadContext& ctx) {
    T item{};
    FieldCodec<T>::Read(e, item, ctx);
    static_cast<std::vector<T>*>(list)->push_back(std::move(item));
  }
  static void WriteAt(const void* list, size_t i, nlohmann::json& out, FieldWriteContext& ctx) {
    FieldCodec<T>::Write((*static_cast<const std::vector<T>*>(list))[i], out, ctx);
  }
};

template <class T, size_t N>
struct FieldCodec<std::array<T, N>> {
  static void Read(const nlohmann::json& j, std::array<T, N>& v, FieldReadContext& ctx) {
    detail::ReadFixedList(j, N, {&v, nullptr, &ReadAt}, ctx);
  }
  static void Write(const std::array<T, N>& v, nlohmann::json& out, FieldWriteContext& ctx) {
    detail::WriteList({&v, N, &WriteAt}, out, ctx);
  }

 private:
  static void ReadAt(void* list, size_t i, const nlohmann::json& e, FieldReadContext& ctx) {
    FieldCodec<T>::Read(e, (*static_cast<std::array<T, N>*>(list))[i], ctx);
  }
  static void WriteAt(const void* list, size_t i, nlohmann::json& out, FieldWriteContext& ctx) {
    FieldCodec<T>::Write((*static_cast<const std::array<T, N>*>(list))[i], out, ctx);
  }
};

// References to objects and components: {"ref": "Visuals/DirectionRing"} (a path inside the template, "" for its
// root), optionally with "component": "<registered class>"; null for none.
template <class T>
struct FieldCodec<Ref<T>> {
  static constexpr bool kTransform = std::is_base_of_v<Transform, T>;
  static void Read(const nlohmann::json& j, Ref<T>& v, FieldReadContext& ctx) {
    if constexpr (std::is_same_v<T, GameObject>) {
      v = detail::ReadObjectRef(j, ctx);
    } else {
      v = static_cast<T*>(detail::ReadComponentRef(j, &detail::CastComponent<T>, kTransform, ctx));
    }
  }
  static void Write(const Ref<T>& v, nlohmann::json& out, FieldWriteContext& ctx) {
    if constexpr (std::is_same_v<T, GameObject>) {
      detail::WriteObjectRef(v.get(), out, ctx);
    } else {
      detail::WriteComponentRef(v.get(), kTransform, out, ctx);
    }
  }
};

// Asset references: {"asset": "Prefabs/X"}; sub-assets (atlas sprites) add "sub": "<name>"; null for none.
template <class A>
struct FieldCodec<std::shared_ptr<A>, std::enable_if_t<std::is_base_of_v<Asset, A>>> {
  static void Read(const nlohmann::json& j, std::shared_ptr<A>& v, FieldReadContext& ctx) {
    detail::ReadAssetRef(j, &v, std::type_index(typeid(A)), &detail::AssignAsset<A>, ctx);
  }
  static void Write(const std::shared_ptr<A>& v, nlohmann::json& out, FieldWriteContext& ctx) {
    detail::WriteAssetRef(v, out, ctx);
  }
};

}  // namespace engine
