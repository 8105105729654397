/*
 * Converts component fields to and from JSON, with one FieldCodec specialisation per kind of field
 * type, picked at compile time. ClassBuilder puts Read and Write into the field table of a class,
 * and the container codecs call the codec of their element type, so nested lists work without
 * extra code. The codecs hold no state: whatever depends on the load or dump in progress, such as
 * finding an object or naming an asset, goes through the context argument. Input that a codec
 * rejects ends in ctx.Fail, which does not return, so the code after a check may rely on it.
 */
#pragma once
#include <array>
#include <charconv>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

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

// Declared but not defined, so a field whose type has no codec fails to compile. Enable gives the
// partial specialisations below a place for their enable_if conditions.
template <class T, class Enable = void>
struct FieldCodec;

namespace detail {
// The shortest decimal that reads back as the same float (0.3f is written 0.3, not 0.30000001192092896).
inline double ShortestFloat(float v) {
  // to_chars without a precision gives the shortest text that restores the float. It writes no
  // terminating zero, so the string is built from the range up to r.ptr before strtod parses it as
  // a double.
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof(buf), v);
  return std::strtod(std::string(buf, r.ptr).c_str(), nullptr);
}
// Fills exactly n floats or fails. A bad element can leave the first ones already written, so the
// codecs pass a local array and assign the field only after the whole read has succeeded.
template <class T>
inline void ReadNumbers(const nlohmann::json& j, float* out, size_t n, FieldReadContext& ctx) {
  if (!j.is_array() || j.size() != n) ctx.Fail("expected an array of " + std::to_string(n) + " numbers");
  for (size_t i = 0; i < n; ++i) {
    if (!j[i].is_number()) ctx.Fail("expected an array of " + std::to_string(n) + " numbers");
    out[i] = j[i].get<float>();
  }
}
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
struct IsAssetPtr : std::false_type {};
// A shared_ptr counts only when its target derives from Asset; other shared pointers give false.
template <class T>
struct IsAssetPtr<std::shared_ptr<T>> : std::is_base_of<Asset, T> {};
}  // namespace detail

template <>
struct FieldCodec<bool> {
  static void Read(const nlohmann::json& j, bool& v, FieldReadContext& ctx) {
    if (!j.is_boolean()) ctx.Fail("expected true or false");
    v = j.get<bool>();
  }
  static nlohmann::json Write(bool v, FieldWriteContext&) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  static void Read(const nlohmann::json& j, T& v, FieldReadContext& ctx) {
    if (!j.is_number()) ctx.Fail("expected a number");
    // Only integral fields refuse fractions; without this check get<T> would silently cut 2.7 to
    // 2. The test looks at how the number is stored, so 2.0 is refused too, while a float field
    // accepts both 2 and 2.0.
    if constexpr (std::is_integral_v<T>) {
      if (!j.is_number_integer()) ctx.Fail("expected a whole number");
    }
    v = j.get<T>();
  }
  static nlohmann::json Write(T v, FieldWriteContext&) {
    // Only float needs the detour: widened directly to double, it would show digits that the float
    // never held. Integers and doubles are stored as they are.
    if constexpr (std::is_same_v<T, float>) return detail::ShortestFloat(v);
    return v;
  }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
  static void Read(const nlohmann::json& j, T& v, FieldReadContext& ctx) {
    if (!j.is_number_integer()) ctx.Fail("expected a whole number (enumeration value)");
    // Enumerations are stored by number, not by name, so renumbering the enumerators changes the
    // meaning of existing files.
    v = static_cast<T>(j.get<int>());
  }
  static nlohmann::json Write(T v, FieldWriteContext&) { return static_cast<int>(v); }
};

template <>
struct FieldCodec<std::string> {
  static void Read(const nlohmann::json& j, std::string& v, FieldReadContext& ctx) {
    if (!j.is_string()) ctx.Fail("expected a text");
    v = j.get<std::string>();
  }
  static nlohmann::json Write(const std::string& v, FieldWriteContext&) { return v; }
};

template <>
struct FieldCodec<nlohmann::json> {
  // Takes the value unchecked, whatever its kind, null included; its structure is left to the
  // component that owns the field.
  static void Read(const nlohmann::json& j, nlohmann::json& v, FieldReadContext&) { v = j; }
  static nlohmann::json Write(const nlohmann::json& v, FieldWriteContext&) { return v; }
};

template <>
struct FieldCodec<Vector2> {
  static void Read(const nlohmann::json& j, Vector2& v, FieldReadContext& ctx) {
    float f[2];
    detail::ReadNumbers<Vector2>(j, f, 2, ctx);
    v = {f[0], f[1]};
  }
  static nlohmann::json Write(Vector2 v, FieldWriteContext&) {
    // A braced list of numbers becomes a JSON array, the form ReadNumbers expects.
    return {detail::ShortestFloat(v.x), detail::ShortestFloat(v.y)};
  }
};

template <>
struct FieldCodec<Vector3> {
  static void Read(const nlohmann::json& j, Vector3& v, FieldReadContext& ctx) {
    float f[3];
    detail::ReadNumbers<Vector3>(j, f, 3, ctx);
    v = {f[0], f[1], f[2]};
  }
  static nlohmann::json Write(Vector3 v, FieldWriteContext&) {
    return {detail::ShortestFloat(v.x), detail::ShortestFloat(v.y), detail::ShortestFloat(v.z)};
  }
};

template <>
struct FieldCodec<Vector4> {
  static void Read(const nlohmann::json& j, Vector4& v, FieldReadContext& ctx) {
    float f[4];
    detail::ReadNumbers<Vector4>(j, f, 4, ctx);
    v = {f[0], f[1], f[2], f[3]};
  }
  static nlohmann::json Write(Vector4 v, FieldWriteContext&) {
    using detail::ShortestFloat;
    return {ShortestFloat(v.x), ShortestFloat(v.y), ShortestFloat(v.z), ShortestFloat(v.w)};
  }
};

// Rotations are written as Euler angles in degrees.
template <>
struct FieldCodec<Quaternion> {
  static void Read(const nlohmann::json& j, Quaternion& v, FieldReadContext& ctx) {
    float f[3];
    detail::ReadNumbers<Quaternion>(j, f, 3, ctx);
    v = Quaternion::Euler(f[0], f[1], f[2]);
  }
  static nlohmann::json Write(Quaternion v, FieldWriteContext&) {
    // Different Euler angles can describe the same rotation, so the numbers written may differ
    // from those once read.
    Vector3 e = v.eulerAngles();
    return {detail::ShortestFloat(e.x), detail::ShortestFloat(e.y), detail::ShortestFloat(e.z)};
  }
};

// Colours: [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> {
  static void Read(const nlohmann::json& j, Color& v, FieldReadContext& ctx) {
    if (j.is_string()) {
      // The text form is parsed straight into v and returns here; the code below handles only
      // arrays.
      if (!Color::TryParseHtml(j.get<std::string>().c_str(), v)) ctx.Fail("expected a colour like \"#RRGGBB\"");
      return;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) ctx.Fail("expected a colour [r, g, b, a]");
    // Alpha starts at 1, so three numbers give an opaque colour: [1, 0.5, 0] becomes 1, 0.5, 0, 1.
    // Write puts out all four.
    float f[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < j.size(); ++i) {
      if (!j[i].is_number()) ctx.Fail("expected a colour [r, g, b, a]");
      f[i] = j[i].get<float>();
    }
    v = {f[0], f[1], f[2], f[3]};
  }
  static nlohmann::json Write(Color v, FieldWriteContext&) {
    using detail::ShortestFloat;
    return {ShortestFloat(v.r), ShortestFloat(v.g), ShortestFloat(v.b), ShortestFloat(v.a)};
  }
};

template <>
struct FieldCodec<Rect> {
  static void Read(const nlohmann::json& j, Rect& v, FieldReadContext& ctx) {
    float f[4];
    detail::ReadNumbers<Rect>(j, f, 4, ctx);
    v = {f[0], f[1], f[2], f[3]};
  }
  static nlohmann::json Write(Rect v, FieldWriteContext&) {
    using detail::ShortestFloat;
    return {ShortestFloat(v.x), ShortestFloat(v.y), ShortestFloat(v.width), ShortestFloat(v.height)};
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static void Read(const nlohmann::json& j, std::vector<T>& v, FieldReadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected an array");
    // The list from the file replaces the old content, including defaults set by the constructor.
    // If an element fails later, v is left with the elements read so far.
    v.clear();
    v.reserve(j.size());
    for (const auto& e : j) {
      // Each element is read into a local first, which also suits std::vector<bool>, whose
      // elements cannot bind to the bool& that Read takes.
      T item{};
      FieldCodec<T>::Read(e, item, ctx);
      v.push_back(std::move(item));
    }
  }
  static nlohmann::json Write(const std::vector<T>& v, FieldWriteContext& ctx) {
    // Starts as an explicit array, so an empty vector is written as [] and not as null, which Read
    // would refuse.
    nlohmann::json a = nlohmann::json::array();
    for (const auto& e : v) a.push_back(FieldCodec<T>::Write(e, ctx));
    return a;
  }
};

template <class T, size_t N>
struct FieldCodec<std::array<T, N>> {
  static void Read(const nlohmann::json& j, std::array<T, N>& v, FieldReadContext& ctx) {
    // The length is part of the type, so a shorter or longer list is an error and no element keeps
    // its default unnoticed.
    if (!j.is_array() || j.size() != N) ctx.Fail("expected an array of " + std::to_string(N) + " items");
    for (size_t i = 0; i < N; ++i) FieldCodec<T>::Read(j[i], v[i], ctx);
  }
  static nlohmann::json Write(const std::array<T, N>& v, FieldWriteContext& ctx) {
    nlohmann::json a = nlohmann::json::array();
    for (const auto& e : v) a.push_back(FieldCodec<T>::Write(e, ctx));
    return a;
  }
};

// References to objects and components: {"ref": "Visuals/DirectionRing"} (a path inside the template, "" for its
// root), optionally with "component": "<registered class>"; null for none.
template <class T>
struct FieldCodec<Ref<T>> {
  // Works in two steps: the context finds the object, then the component is picked on it, by the
  // "component" name if given, else by the type of the field. Null clears the reference, but a
  // path that leads nowhere or an object without a fitting component is an error, so a broken
  // reference never loads as an empty one.
  static void Read(const nlohmann::json& j, Ref<T>& v, FieldReadContext& ctx) {
    if (j.is_null()) {
      v.reset();
      return;
    }
    GameObject* go = ctx.ResolveObject(j);
    if (!go) ctx.Fail("the reference " + j.dump() + " names no object");
    if constexpr (std::is_same_v<T, GameObject>) {
      v = go;
    } else {
      T* target = nullptr;
      if (j.is_object() && j.contains("component") && j["component"].is_string()) {
        // The name may belong to a class unrelated to the field. The dynamic_cast then gives null,
        // as it does when no component was found, and both end in the Fail below.
        target = dynamic_cast<T*>(FindComponentByTypeName(go, j["component"].template get<std::string>()));
      } else if constexpr (std::is_base_of_v<Transform, T>) {
        // For Transform and classes derived from it the object's own transform is cast, so a field
        // of a derived type fails on an object whose transform is not of that type.
        target = dynamic_cast<T*>(TransformOf(go));
      } else {
        target = go->template GetComponent<T>();
      }
      if (!target) ctx.Fail("the object of the reference " + j.dump() + " has no component of the field's type");
      v = target;
    }
  }
  // Mirrors Read: a Ref<Collider> that points to a BoxCollider is written with "component":
  // "BoxCollider", which Read looks up by that name and casts back to Collider.
  static nlohmann::json Write(const Ref<T>& v, FieldWriteContext& ctx) {
    T* p = v.get();
    if (!p) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) {
      return ctx.ObjectRef(p);
    } else {
      nlohmann::json j = ctx.ObjectRef(p->gameObject());
      // Transforms need no component name, since Read gets them from the object alone.
      if constexpr (!std::is_base_of_v<Transform, T>) {
        // The context may answer with something other than an object. Indexing a null by key would
        // turn it into an object holding just "component", so such answers pass through unchanged.
        if (j.is_object()) j["component"] = RegisteredTypeName(*p);
      }
      return j;
    }
  }
};

// Asset references: {"asset": "Prefabs/X"}; sub-assets (atlas sprites) add "sub": "<name>"; null for none.
template <class A>
struct FieldCodec<std::shared_ptr<A>, std::enable_if_t<std::is_base_of_v<Asset, A>>> {
  static void Read(const nlohmann::json& j, std::shared_ptr<A>& v, FieldReadContext& ctx) {
    if (j.is_null()) {
      v.reset();
      return;
    }
    // Only the presence of one of the two keys is checked here; their values are left to
    // ResolveAsset.
    if (!j.is_object() || !(j.contains("asset") || j.contains("asset_slot")))
      ctx.Fail("expected an asset reference {\"asset\": path}");
    // The cast gives null both for a missing asset and for one of another class, hence the double
    // wording of the error.
    v = std::dynamic_pointer_cast<A>(ctx.ResolveAsset(j, std::type_index(typeid(A))));
    if (!v) ctx.Fail("the asset " + j.dump() + " does not exist or has another type");
  }
  static nlohmann::json Write(const std::shared_ptr<A>& v, FieldWriteContext& ctx) {
    if (!v) return nullptr;
    return ctx.AssetRef(v);
  }
};

}  // namespace engine

