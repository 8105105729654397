#include "app/TreeDump.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/TreeBuilder.h"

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

json DumpObject(const engine::GameObject* go, DumpContext& ctx) {
  json node = json::object();
  node["name"] = go->name();
  node["active"] = go->activeSelf();
  node["activeInHierarchy"] = go->activeInHierarchy();
  if (go->tag() != "Untagged") node["tag"] = go->tag();
  if (go->layer() != 0) node["layer"] = go->layer();
  engine::Vector3 p = go->transform()->position();
  node["position"] = {p.x, p.y, p.z};
  node["transform"] = engine::WriteComponent(*go->transform(), ctx);
  json comps = json::array();
  for (const engine::Component* c : go->components()) {
    if (c != go->transform()) comps.push_back(engine::WriteComponent(*c, ctx));
  }
  if (!comps.empty()) node["components"] = std::move(comps);
  json kids = json::array();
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
  return out;
}

}  // namespace app
