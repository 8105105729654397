/*
 * Builds one JSON document of the running engine: DumpTree goes through the loaded scenes,
 * DumpObject recurses from each root object to its children, and AddLiveState adds run-time values
 * to a component's serialised fields. Registered sections are added last, at the top level. The
 * current engine is read, so it must still be alive. Empty component and child lists, the tag
 * "Untagged" and layer 0 are left out, so a reader must take a missing key as that default.
 */
#include "app/TreeDump.h"

#include <algorithm>
#include <cmath>

#include "app/SessionHooks.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scene/FieldCodec.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rendering/Animator.h"
#include "engine/rendering/AnimatorController.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/Shader.h"
#include "engine/scene/TreeBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace app {

namespace {
using nlohmann::json;

// References are written as scene paths, assets by their resource path.
class DumpContext : public engine::FieldWriteContext {
 public:
  json ObjectRef(const engine::GameObject* obj) override { return json{{"ref", obj->path()}}; }
  json AssetRef(const std::shared_ptr<engine::Asset>& a) override {
    return json{{"asset", a->path()}, {"type", a->typeName()}, {"name", a->name()}};
  }
};

// Numbers in their shortest form (0.3, not 0.30000001192092896).
json Num(float v) { return engine::detail::ShortestFloat(v); }
json Vec(engine::Vector3 v) { return {Num(v.x), Num(v.y), Num(v.z)}; }

// A material's live values: "floats" and "colors" by property name.
json DumpMaterial(const engine::Material& m) {
  json floats = json::object(), colors = json::object();
  for (const auto& p : m.properties()) {
    const std::string& name = engine::Shader::IDToName(p.id);
    // A float property sits in the x part of the value, a color in all four. Properties of other
    // types are passed over.
    if (p.type == engine::ShaderPropertyType::Float) floats[name] = Num(p.value.x);
    if (p.type == engine::ShaderPropertyType::Color)
      colors[name] = {Num(p.value.x), Num(p.value.y), Num(p.value.z), Num(p.value.w)};
  }
  return {{"name", m.name()}, {"floats", floats}, {"colors", colors}};
}

// Window pixels (origin bottom-left, as --script uses) of a UI element: the box around its four corners.
json ScreenRect(const engine::RectTransform& rt) {
  const engine::Canvas* canvas = rt.gameObject()->GetComponentInParent<engine::Canvas>();
  // An element outside a canvas cannot be placed on the screen; its "screenRect" is then null, but
  // the key is still written.
  if (!canvas) return nullptr;
  // The camera is taken from the root canvas, so an element under a nested canvas is projected
  // like the rest of that tree.
  const engine::Camera* cam = canvas->rootCanvas()->eventCamera();
  engine::Vector3 corners[4];
  rt.GetWorldCorners(corners);
  // Starting from the infinities lets the first corner set all four bounds. Taking minimum and
  // maximum over the corners also covers a rotated element, whose corners come in no fixed order
  // on the screen.
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (const auto& c : corners) {
    engine::Vector2 p = engine::RectTransformUtility::WorldToScreenPoint(cam, c);
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  // Keeps a tenth of a pixel: 12.34 becomes 12.3. A value such as -0.04 rounds to negative zero,
  // which adding 0.0f turns into 0.
  auto px = [](float v) { return std::round(v * 10.0f) / 10.0f + 0.0f; };  // no "-0"
  // The order is x, y, width, height. The size is rounded from the exact edges, not from the
  // rounded ones: edges 0.04 and 10.06 give x 0 and width 10, although the right edge alone would
  // round to 10.1.
  return {Num(px(x0)), Num(px(y0)), Num(px(x1 - x0)), Num(px(y1 - y0))};
}

// Live state that is not a serialised field: materials, animator state and parameters, body velocity.
void AddLiveState(const engine::Component& c, json& out) {
  // Set after WriteComponent has filled the object, so it replaces a field of the same name. A
  // component that matches none of the branches below gets only this entry.
  out["enabled"] = c.enabled();
  if (auto* r = dynamic_cast<const engine::Renderer*>(&c)) {
    json mats = json::array();
    // An empty slot is written as null, so the materials after it keep their index.
    for (const auto& m : r->sharedMaterials()) mats.push_back(m ? DumpMaterial(*m) : json(nullptr));
    out["materials"] = std::move(mats);
  } else if (auto* a = dynamic_cast<const engine::Animator*>(&c)) {
    out["state"] = a->GetCurrentStateName();
    json params = json::object();
    // Without a controller "parameters" stays an empty object. A parameter that is not a float,
    // int or bool is read as a trigger.
    if (a->controller()) {
      for (const auto& p : a->controller()->parameters()) {
        if (p.type == engine::AnimatorParameterType::Float) params[p.name] = Num(a->GetFloat(p.name));
        else if (p.type == engine::AnimatorParameterType::Int) params[p.name] = a->GetInteger(p.name);
        else if (p.type == engine::AnimatorParameterType::Bool) params[p.name] = a->GetBool(p.name);
        else params[p.name] = a->IsTriggerSet(p.name);
      }
    }
    out["parameters"] = std::move(params);
  } else if (auto* b = dynamic_cast<const engine::Rigidbody*>(&c)) {
    out["velocity"] = Vec(b->velocity());
  }
}

json DumpObject(const engine::GameObject* go, DumpContext& ctx) {
  json node = json::object();
  node["name"] = go->name();
  node["active"] = go->activeSelf();
  node["activeInHierarchy"] = go->activeInHierarchy();
  if (go->tag() != "Untagged") node["tag"] = go->tag();
  if (go->layer() != 0) node["layer"] = go->layer();
  engine::Vector3 p = go->transform()->position();
  // These floats are not shortened, so 0.3 is written as 0.30000001192092896 here.
  node["position"] = {p.x, p.y, p.z};
  node["transform"] = engine::WriteComponent(*go->transform(), ctx);
  if (auto* rt = dynamic_cast<const engine::RectTransform*>(go->transform())) node["screenRect"] = ScreenRect(*rt);
  json comps = json::array();
  for (const engine::Component* c : go->components()) {
    // The transform is also in the component list; it has its own key above and would otherwise
    // appear twice.
    if (c == go->transform()) continue;
    json comp = engine::WriteComponent(*c, ctx);
    AddLiveState(*c, comp);
    comps.push_back(std::move(comp));
  }
  if (!comps.empty()) node["components"] = std::move(comps);
  json kids = json::array();
  // The active flag is not tested, so inactive objects and everything below them are dumped too.
  for (const engine::Transform* t : go->transform()->children()) kids.push_back(DumpObject(t->gameObject(), ctx));
  if (!kids.empty()) node["children"] = std::move(kids);
  return node;
}
}  // namespace

json DumpTree() {
  DumpContext ctx;
  engine::Engine& e = engine::Engine::current();
  json out = json::object();
  out["frame"] = engine::Time::frameCount();
  out["time"] = engine::Time::time();
  json scenes = json::array();
  for (engine::Scene* s : e.world().loadedScenes()) {
    json scene = {{"name", s->name()}, {"buildIndex", s->buildIndex()}, {"objects", json::array()}};
    for (engine::GameObject* root : s->GetRootGameObjects()) scene["objects"].push_back(DumpObject(root, ctx));
    scenes.push_back(std::move(scene));
  }
  out["scenes"] = std::move(scenes);
  // Sections are written after the fixed keys, so one registered as "frame", "time" or "scenes"
  // would replace that entry.
  DumpSections::WriteInto(out);
  return out;
}

}  // namespace app
