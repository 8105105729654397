/*
 * Converts component fields between template JSON and C++ values. The codec templates in
 * FieldCodec.h pass their work here through void pointers, function pointers and explicitly
 * instantiated templates, which keeps the JSON library out of the files that register fields.
 * Readers check the shape of the JSON first and report bad input through ctx.Fail, which never
 * returns, so the code after a check relies on it having passed. Finding or naming objects and
 * assets is left to the context, since only the load or dump in progress knows them.
 */
#include "engine/scene/FieldCodec.h"

#include <array>
#include <initializer_list>
#include <tuple>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

using nlohmann::json;

namespace {
std::string NumbersExpected(size_t n) { return "expected an array of " + std::to_string(n) + " numbers"; }

void ReadFloats(const json& j, float* out, size_t n, FieldReadContext& ctx) {
  // The size check comes first so that j[i] below stays in range; an array that is too long fails
  // as well.
  if (!j.is_array() || j.size() != n) ctx.Fail(NumbersExpected(n));
  for (size_t i = 0; i < n; ++i) {
    if (!j[i].is_number()) ctx.Fail(NumbersExpected(n));
    out[i] = j[i].get<float>();
  }
}

// Vector-like values from exactly N numbers.
template <size_t N, class V>
void ReadFloatsInto(const json& j, V& v, FieldReadContext& ctx) {
  // Numbers go into a local array first, so v keeps its old value when a later element is not a
  // number. The array is then spread over V's constructor, which must take N values in file order.
  std::array<float, N> f;
  ReadFloats(j, f.data(), N, ctx);
  v = std::make_from_tuple<V>(f);
}

void WriteFloats(std::initializer_list<float> values, json& out) {
  json::array_t a;
  a.reserve(values.size());
  for (float v : values) a.emplace_back(detail::ShortestFloat(v));
  out = std::move(a);
}
}  // namespace

namespace detail {

template <class T>
void ReadNumber(const json& j, T& v, FieldReadContext& ctx) {
  if (!j.is_number()) ctx.Fail("expected a number");
  // An integral field rejects any number stored as floating point, so 2.0 fails for an int just as
  // 2.5 does, while a float field accepts a plain 2.
  if constexpr (std::is_integral_v<T>) {
    if (!j.is_number_integer()) ctx.Fail("expected a whole number");
  }
  v = j.get<T>();
}

template <class T>
void WriteNumber(T v, json& out) {
  // Only float needs the detour through its shortest decimal, because JSON keeps floating-point
  // numbers as double. Integers stay integers, which ReadNumber demands when it reads them back.
  if constexpr (std::is_same_v<T, float>) {
    out = ShortestFloat(v);
  } else {
    out = v;
  }
}

// The header only declares these two templates, so each type must be instantiated here to link.
// Keep the list equal to kCodecNumber: a type added only there compiles but does not link.
#define MAW_FIELD_NUMBER(T)                                                \
  template void ReadNumber<T>(const json& j, T& v, FieldReadContext& ctx); \
  template void WriteNumber<T>(T v, json & out);
MAW_FIELD_NUMBER(char)
MAW_FIELD_NUMBER(signed char)
MAW_FIELD_NUMBER(unsigned char)
MAW_FIELD_NUMBER(short)
MAW_FIELD_NUMBER(unsigned short)
MAW_FIELD_NUMBER(int)
MAW_FIELD_NUMBER(unsigned)
MAW_FIELD_NUMBER(long)
MAW_FIELD_NUMBER(unsigned long)
MAW_FIELD_NUMBER(long long)
MAW_FIELD_NUMBER(unsigned long long)
MAW_FIELD_NUMBER(float)
MAW_FIELD_NUMBER(double)
#undef MAW_FIELD_NUMBER

int ReadEnumValue(const json& j, FieldReadContext& ctx) {
  if (!j.is_number_integer()) ctx.Fail("expected a whole number (enumeration value)");
  return j.get<int>();
}

void ReadList(const json& j, const ListReader& r, FieldReadContext& ctx) {
  if (!j.is_array()) ctx.Fail("expected an array");
  // Must run before the first readAt: the vector codec clears and reserves here, then appends each
  // element and ignores its index, so it also relies on the ascending order of the loop.
  r.begin(r.list, j.size());
  for (size_t i = 0; i < j.size(); ++i) r.readAt(r.list, i, j[i], ctx);
}

// Never calls r.begin, which is why the std::array codec may pass null for it; elements are
// overwritten in place.
void ReadFixedList(const json& j, size_t n, const ListReader& r, FieldReadContext& ctx) {
  if (!j.is_array() || j.size() != n) ctx.Fail("expected an array of " + std::to_string(n) + " items");
  for (size_t i = 0; i < n; ++i) r.readAt(r.list, i, j[i], ctx);
}

void WriteList(const ListWriter& w, json& out, FieldWriteContext& ctx) {
  // Starts with w.size null values that writeAt fills in place; an empty list is written as [] and
  // not as null.
  json::array_t a(w.size);
  for (size_t i = 0; i < w.size; ++i) w.writeAt(w.list, i, a[i], ctx);
  out = std::move(a);
}

// A null result means the JSON was null, since an unresolved reference ends in Fail.
// ReadComponentRef depends on this to tell "no reference" from an error.
GameObject* ReadObjectRef(const json& j, FieldReadContext& ctx) {
  if (j.is_null()) return nullptr;
  GameObject* go = ctx.ResolveObject(j);
  if (!go) ctx.Fail("the reference " + j.dump() + " names no object");
  return go;
}

void* ReadComponentRef(const json& j, ComponentCast cast, bool isTransform, FieldReadContext& ctx) {
  GameObject* go = ReadObjectRef(j, ctx);
  if (!go) return nullptr;
  void* target = nullptr;
  // A class name, when given, is decisive: if that component is absent or cast rejects it, the
  // read fails below and does not fall back to searching the object.
  if (j.is_object() && j.contains("component") && j["component"].is_string()) {
    if (Component* c = FindComponentByTypeName(go, j["component"].get<std::string>())) target = cast(c);
  } else if (isTransform) {
    if (Component* t = TransformOf(go)) target = cast(t);
  } else {
    for (Component* c : go->components()) {
      // The pointer returned by cast is kept, not c itself: the caller turns the void pointer
      // straight back into the field's type, and with multiple inheritance the two addresses can
      // differ.
      if ((target = cast(c))) break;
    }
  }
  if (!target) ctx.Fail("the object of the reference " + j.dump() + " has no component of the field's type");
  return target;
}

void WriteObjectRef(const GameObject* go, json& out, FieldWriteContext& ctx) {
  out = go ? ctx.ObjectRef(go) : json(nullptr);
}

void WriteComponentRef(const Component* c, bool isTransform, json& out, FieldWriteContext& ctx) {
  if (!c) {
    out = nullptr;
    return;
  }
  out = ctx.ObjectRef(c->gameObject());
  // Transforms carry no class name because the reader finds them from the object alone. The key is
  // added only to an object, as indexing another kind of JSON value by name would throw.
  if (!isTransform && out.is_object()) out["component"] = RegisteredTypeName(*c);
}

void ReadAssetRef(const json& j, void* field, std::type_index type, AssetAssign assign, FieldReadContext& ctx) {
  if (j.is_null()) {
    // The result is ignored on purpose: AssignAsset returns false for a null asset, which is the
    // wanted outcome here. Below, the same false means a missing asset or one of another type.
    assign(field, nullptr);
    return;
  }
  if (!j.is_object() || !(j.contains("asset") || j.contains("asset_slot")))
    ctx.Fail("expected an asset reference {\"asset\": path}");
  if (!assign(field, ctx.ResolveAsset(j, type))) ctx.Fail("the asset " + j.dump() + " does not exist or has another type");
}

void WriteAssetRef(const std::shared_ptr<Asset>& asset, json& out, FieldWriteContext& ctx) {
  out = asset ? ctx.AssetRef(asset) : json(nullptr);
}

}  // namespace detail

void FieldCodec<bool>::Read(const json& j, bool& v, FieldReadContext& ctx) {
  if (!j.is_boolean()) ctx.Fail("expected true or false");
  v = j.get<bool>();
}
void FieldCodec<bool>::Write(const bool& v, json& out, FieldWriteContext&) { out = v; }

void FieldCodec<std::string>::Read(const json& j, std::string& v, FieldReadContext& ctx) {
  if (!j.is_string()) ctx.Fail("expected a text");
  v = j.get<std::string>();
}
void FieldCodec<std::string>::Write(const std::string& v, json& out, FieldWriteContext&) { out = v; }

void FieldCodec<json>::Read(const json& j, json& v, FieldReadContext&) { v = j; }
void FieldCodec<json>::Write(const json& v, json& out, FieldWriteContext&) { out = v; }

void FieldCodec<Vector2>::Read(const json& j, Vector2& v, FieldReadContext& ctx) { ReadFloatsInto<2>(j, v, ctx); }
void FieldCodec<Vector2>::Write(const Vector2& v, json& out, FieldWriteContext&) { WriteFloats({v.x, v.y}, out); }

void FieldCodec<Vector3>::Read(const json& j, Vector3& v, FieldReadContext& ctx) { ReadFloatsInto<3>(j, v, ctx); }
void FieldCodec<Vector3>::Write(const Vector3& v, json& out, FieldWriteContext&) {
  WriteFloats({v.x, v.y, v.z}, out);
}

void FieldCodec<Vector4>::Read(const json& j, Vector4& v, FieldReadContext& ctx) { ReadFloatsInto<4>(j, v, ctx); }
void FieldCodec<Vector4>::Write(const Vector4& v, json& out, FieldWriteContext&) {
  WriteFloats({v.x, v.y, v.z, v.w}, out);
}

void FieldCodec<Quaternion>::Read(const json& j, Quaternion& v, FieldReadContext& ctx) {
  // The file holds three angles, not the quaternion's four components, so an array of four numbers
  // fails.
  float f[3];
  ReadFloats(j, f, 3, ctx);
  v = Quaternion::Euler(f[0], f[1], f[2]);
}
void FieldCodec<Quaternion>::Write(const Quaternion& v, json& out, FieldWriteContext&) {
  Vector3 e = v.eulerAngles();
  WriteFloats({e.x, e.y, e.z}, out);
}

void FieldCodec<Color>::Read(const json& j, Color& v, FieldReadContext& ctx) {
  if (j.is_string()) {
    if (!Color::TryParseHtml(j.get<std::string>().c_str(), v)) ctx.Fail("expected a colour like \"#RRGGBB\"");
    return;
  }
  if (!j.is_array() || (j.size() != 3 && j.size() != 4)) ctx.Fail("expected a colour [r, g, b, a]");
  // Alpha starts at 1 and the loop runs only over the elements given: [0.5, 0.25, 0] becomes (0.5,
  // 0.25, 0, 1). Write puts out all four numbers.
  float f[4] = {0, 0, 0, 1};
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) ctx.Fail("expected a colour [r, g, b, a]");
    f[i] = j[i].get<float>();
  }
  v = {f[0], f[1], f[2], f[3]};
}
void FieldCodec<Color>::Write(const Color& v, json& out, FieldWriteContext&) {
  WriteFloats({v.r, v.g, v.b, v.a}, out);
}

void FieldCodec<Rect>::Read(const json& j, Rect& v, FieldReadContext& ctx) { ReadFloatsInto<4>(j, v, ctx); }
void FieldCodec<Rect>::Write(const Rect& v, json& out, FieldWriteContext&) {
  WriteFloats({v.x, v.y, v.width, v.height}, out);
}

}  // namespace engine
