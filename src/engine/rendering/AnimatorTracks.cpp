/*
 * Works out the value of an animation track at a given time and writes it to the object the track
 * points at. Evaluate picks or blends keys without touching the scene, and Apply finds the target
 * and sets a flag, a material property or a component field. Apply returns false when the target
 * is not there, which the caller may try again, and throws when the value or field name does not
 * fit.
 */
#include "engine/rendering/AnimatorTracks.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/rendering/AnimatorController.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine::animator_tracks {

namespace {

using nlohmann::json;

// "#RRGGBB" colours become [r, g, b, a] so they interpolate and fit colour fields.
json Numeric(const json& v) {
  // Null means that the value cannot be blended, as with plain texts and flags, and makes Evaluate
  // step.
  if (v.is_string()) {
    Color c;
    std::string s = v.get<std::string>();
    if (!s.empty() && s[0] == '#' && Color::TryParseHtml(s.c_str(), c)) return json{c.r, c.g, c.b, c.a};
    return nullptr;
  }
  if (v.is_number()) return v;
  if (v.is_array() && !v.empty()) {
    for (const json& e : v)
      if (!e.is_number()) return nullptr;
    return v;
  }
  return nullptr;
}

// Both sides must be numbers, or arrays of equal size; Evaluate checks this before calling.
json Lerp(const json& a, const json& b, float t) {
  if (a.is_number()) return a.get<float>() + (b.get<float>() - a.get<float>()) * t;
  json out = json::array();
  for (size_t i = 0; i < a.size(); ++i) out.push_back(a[i].get<float>() + (b[i].get<float>() - a[i].get<float>()) * t);
  return out;
}

class TrackReadContext final : public FieldReadContext {
 public:
  // Keys cannot refer to scene objects; such a reference resolves to null.
  GameObject* ResolveObject(const json&) override { return nullptr; }
  std::shared_ptr<Asset> ResolveAsset(const json& ref, std::type_index type) override {
    std::string path = ref.value("asset", std::string());
    // With "sub", all assets of the wanted type at the path are searched for that name, and no
    // match gives null.
    if (ref.contains("sub") && ref["sub"].is_string()) {
      std::string sub = ref["sub"].get<std::string>();
      for (auto& a : Resources::LoadAll(path, type))
        if (a && a->name() == sub) return a;
      return nullptr;
    }
    return Resources::Load(path, type);
  }
  [[noreturn]] void Fail(const std::string& what) override { throw std::runtime_error(what); }
};

GameObject* Target(const AnimatorTrack& track, GameObject& root) {
  if (track.path.empty()) return &root;
  Transform* t = root.transform()->Find(track.path);
  return t ? t->gameObject() : nullptr;
}

bool ApplyMaterial(const AnimatorTrack& track, GameObject& go, const json& value) {
  auto* r = go.GetComponent<Renderer>();
  if (!r) return false;
  auto mat = r->material();
  if (!mat) return false;
  if (value.is_number()) {
    mat->SetFloat(track.field, value.get<float>());
    return true;
  }
  json n = Numeric(value);
  if (!n.is_array() || (n.size() != 3 && n.size() != 4)) throw std::runtime_error("material value must be a number or colour");
  // A colour with three parts gets an alpha of 1.
  mat->SetColor(track.field, {n[0].get<float>(), n[1].get<float>(), n[2].get<float>(), n.size() == 4 ? n[3].get<float>() : 1.0f});
  return true;
}

bool ApplyField(const AnimatorTrack& track, GameObject& go, const json& value) {
  // The transform is taken straight from the object and not looked up by type name.
  Component* c = track.component == "Transform" ? go.transform() : FindComponentByTypeName(&go, track.component);
  if (!c) return false;
  const ComponentClass* cls = ComponentRegistry::instance().ClassOf(*c);
  const FieldInfo* f = cls ? cls->FindField(track.field) : nullptr;
  if (!f) throw std::runtime_error(track.component + " has no field '" + track.field + "'");
  TrackReadContext ctx;
  f->read(*c, value, ctx);
  return true;
}

}  // namespace

// Before the first key its value is used, and after the last key that one is held. Between keys 0
// and 2 with values 10 and 20, 0.5 seconds gives t = 0.25 and the value 12.5. Exactly on a key,
// its value is returned unblended, in the form it was written.
Sample Evaluate(const AnimatorTrack& track, float seconds) {
  const auto& keys = track.keys;
  size_t k = 0;
  while (k + 1 < keys.size() && keys[k + 1].first <= seconds) ++k;
  Sample s;
  s.key = static_cast<int>(k);
  s.value = keys[k].second;
  if (k + 1 < keys.size() && seconds > keys[k].first) {
    json a = Numeric(keys[k].second), b = Numeric(keys[k + 1].second);
    // Values that differ in type or size are not mixed; the earlier key holds until the next one.
    bool same = !a.is_null() && !b.is_null() && a.type() == b.type() && (!a.is_array() || a.size() == b.size());
    if (same) {
      float span = keys[k + 1].first - keys[k].first;
      float t = span > 0 ? (seconds - keys[k].first) / span : 1.0f;
      s.value = Lerp(a, b, t);
      s.blended = true;
    }
  }
  return s;
}

bool Apply(const AnimatorTrack& track, GameObject& root, const json& value) {
  GameObject* go = Target(track, root);
  if (!go) return false;
  switch (track.kind) {
    case AnimatorTrack::Kind::Active:
      if (!value.is_boolean()) throw std::runtime_error("an active track's values are true or false");
      go->SetActive(value.get<bool>());
      return true;
    case AnimatorTrack::Kind::Material: return ApplyMaterial(track, *go, value);
    case AnimatorTrack::Kind::Field: return ApplyField(track, *go, value);
  }
  return false;
}

}  // namespace engine::animator_tracks
