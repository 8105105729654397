/*
 * Writes live objects as template JSON and copies objects by way of that JSON. WriteObjectTree
 * recurses through the children and uses WriteComponent for the fields, which receive a
 * FieldWriteContext that decides how references are written. Instantiate passes a CloneWriter,
 * drops unregistered components from the result, then gives the JSON and the writer's two
 * reference lists to a TreeBuilder.
 */
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/TreeBuilder.h"

namespace engine {

using nlohmann::json;

json WriteComponent(const Component& c, FieldWriteContext& ctx) {
  json out = json::object();
  // A transform carries no type or enabled flag, since WriteObjectTree stores it under its own
  // "rect" or "transform" key.
  if (!dynamic_cast<const Transform*>(&c)) {
    out["type"] = RegisteredTypeName(c);
    if (!c.enabled()) out["enabled"] = false;
  }
  const ComponentClass* cls = ComponentRegistry::instance().ClassOf(c);
  if (!cls) return out;
  for (const FieldInfo* f : cls->allFields()) {
    try {
      f->write(c, out[f->name], ctx);
    } catch (const std::exception& e) {
      // A field that throws leaves a text marker in its place, so the remaining fields are still
      // written.
      out[f->name] = std::string("<unreadable: ") + e.what() + ">";
    }
  }
  return out;
}

json WriteObjectTree(const GameObject* go, FieldWriteContext& ctx, bool includeInactiveChildren) {
  json out = json::object();
  out["name"] = go->name();
  out["active"] = go->activeSelf();
  if (go->tag() != "Untagged") out["tag"] = go->tag();
  if (go->layer() != 0) out["layer"] = go->layer();
  if (go->hideFlags() != 0) out["hideFlags"] = go->hideFlags();
  bool rect = go->transform()->isRect();
  out[rect ? "rect" : "transform"] = WriteComponent(*go->transform(), ctx);
  json comps = json::array();
  for (const Component* c : go->components()) {
    // Already written above under its own key.
    if (c == go->transform()) continue;
    comps.push_back(WriteComponent(*c, ctx));
  }
  if (!comps.empty()) out["components"] = std::move(comps);
  json kids = json::array();
  for (const Transform* t : go->transform()->children()) {
    if (!includeInactiveChildren && !t->gameObject()->activeSelf()) continue;
    kids.push_back(WriteObjectTree(t->gameObject(), ctx, includeInactiveChildren));
  }
  if (!kids.empty()) out["children"] = std::move(kids);
  return out;
}

namespace {
// Copies of live objects: references inside the copied tree become child-index paths, the rest stay pointing
// at the same objects and assets.
class CloneWriter : public FieldWriteContext {
 public:
  explicit CloneWriter(const GameObject* root) : root_(root) {}
  std::vector<Ref<GameObject>> externals;
  std::vector<std::shared_ptr<Asset>> assets;

  // Climbs from obj towards the root, collecting sibling indexes deepest first, then reverses
  // them. The first child of the root's second child collects 0, 1 and gives [1, 0]; the root
  // itself gives []. The indexes fit the JSON only while inactive children are written too, as
  // Instantiate does by default.
  json ObjectRef(const GameObject* obj) override {
    std::vector<int> path;
    for (const GameObject* g = obj; g; g = g->parentObject()) {
      if (g == root_) {
        json idx = json::array();
        for (auto it = path.rbegin(); it != path.rend(); ++it) idx.push_back(*it);
        return json{{"ref_index", idx}};
      }
      path.push_back(g->transform()->GetSiblingIndex());
    }
    // The slot number is the place in this list, so its order must not change; an object
    // referenced twice takes two slots.
    externals.emplace_back(const_cast<GameObject*>(obj));
    return json{{"external", externals.size() - 1}};
  }
  json AssetRef(const std::shared_ptr<Asset>& a) override {
    assets.push_back(a);
    return json{{"asset_slot", assets.size() - 1}};
  }

 private:
  const GameObject* root_;
};

void StripUnregistered(json& node) {
  if (node.contains("components")) {
    json kept = json::array();
    for (auto& c : node["components"]) {
      std::string type = c.value("type", "");
      if (ComponentRegistry::instance().Find(type)) {
        kept.push_back(c);
      } else {
        Debug::LogWarning("Instantiate: the component class '" + type + "' is not registered and is not copied");
      }
    }
    node["components"] = kept;
  }
  if (node.contains("children"))
    for (auto& k : node["children"]) StripUnregistered(k);
}
}  // namespace

GameObject* Object::Instantiate(GameObject* original, Transform* parent, bool worldPositionStays) {
  if (!original || !original->alive()) {
    Debug::LogError("Instantiate: the original object is null or destroyed");
    return nullptr;
  }
  CloneWriter writer(original);
  json tree = WriteObjectTree(original, writer);
  StripUnregistered(tree);
  tree["name"] = original->name() + "(Clone)";
  TreeBuilder builder("copy of '" + original->path() + "'", nullptr);
  // The lists are filled while the tree is written, so they can be handed over only after
  // WriteObjectTree.
  builder.externals = writer.externals;
  builder.assetSlots = writer.assets;
  GameObject* copy = builder.BuildOne(tree, parent);
  // Under a parent with worldPositionStays false, the copied local values stand. Otherwise the
  // original's world pose is applied, after BuildOne has finished the tree.
  if (copy && (!parent || worldPositionStays)) {
    copy->transform()->SetPositionAndRotation(original->transform()->position(), original->transform()->rotation());
  }
  return copy;
}

}  // namespace engine
