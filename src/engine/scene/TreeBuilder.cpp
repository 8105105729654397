/*
 * Turns template JSON into live objects in two passes. BuildNode walks a description depth first,
 * creates objects and components, and queues their field blocks in pending_; ReadFields then works
 * through that queue with a Reader, which can resolve references because the whole tree exists by
 * then. The queue holds pointers into the JSON, so the caller's JSON must stay alive and unchanged
 * until ReadFields is done; merged nested templates are kept in ownedJson_ for the same reason.
 * Load errors leave as exceptions, and BuildOne and Check call Abort before passing them on.
 */
#include "engine/scene/TreeBuilder.h"

#include <set>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

using nlohmann::json;

namespace {
// BuildNode rejects a key that is neither listed here nor a comment, so a new object-level key
// needs an entry here as well as code there.
const std::set<std::string> kObjectKeys = {"name",       "active", "tag",      "layer",    "transform",
                                           "rect",       "components", "children", "template", "hideFlags"};

// JSON has no comment syntax, so keys that start with two slashes take that role; BuildNode and
// ReadFields both pass over them.
bool IsComment(const std::string& key) { return key.rfind("//", 0) == 0; }

std::string ChildPath(const std::string& parent, const std::string& name) {
  return parent.empty() ? name : parent + "/" + name;
}

// Applies a nested template's overrides: plain keys replace, components merge by type, children append.
json MergeOverrides(const json& base, const json& over) {
  // Works on a copy, because the base is the JSON of a loaded template that other nodes may use
  // too.
  json out = base;
  for (auto& [key, value] : over.items()) {
    if (key == "template") continue;
    if (key == "components" && value.is_array()) {
      json& comps = out["components"];
      if (!comps.is_array()) comps = json::array();
      std::vector<bool> used(comps.size(), false);
      for (const json& c : value) {
        bool merged = false;
        if (c.is_object() && c.contains("type")) {
          for (size_t i = 0; i < comps.size() && !merged; ++i) {
            if (!used[i] && comps[i].is_object() && comps[i].value("type", "") == c["type"]) {
              // Only the keys named by the override change: {"type": "A", "x": 5} over {"type":
              // "A", "x": 1, "y": 2} leaves y at 2.
              for (auto& [fk, fv] : c.items()) comps[i][fk] = fv;
              used[i] = merged = true;
            }
          }
        }
        if (!merged) comps.push_back(c);
      }
    } else if (key == "children" && value.is_array()) {
      json& kids = out["children"];
      // The lookup above adds a null entry when the template has no children, so it is made a list
      // before anything is appended.
      if (!kids.is_array()) kids = json::array();
      for (const json& k : value) kids.push_back(k);
    } else if ((key == "transform" || key == "rect") && value.is_object() && out[key].is_object()) {
      // Merges one level deep: a field the override names is replaced whole, and the others keep
      // the template's value.
      for (auto& [fk, fv] : value.items()) out[key][fk] = fv;
    } else {
      // Also reached by a transform the base lacks, and by a "components" or "children" value that
      // is not a list, which BuildNode then reports.
      out[key] = value;
    }
  }
  return out;
}
// The object's name for error messages; "?" while it has none that is a text.
std::string NameForErrors(const json& j) {
  auto it = j.find("name");
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string("?");
}

}  // namespace

// Field reads of one pending component: resolves references and names the place in errors.
class TreeBuilder::Reader : public FieldReadContext {
 public:
  Reader(TreeBuilder& b, const Pending& p) : b_(b), p_(p) {}
  // ReadFields sets this before each read, since Fail puts it into the message.
  std::string field;

  // Takes three forms, tried in order: an index into externals, a path of child indices, and a
  // path of names. A reference of the wrong shape fails the load, while one that leads nowhere
  // gives null.
  GameObject* ResolveObject(const json& ref) override {
    if (!ref.is_object()) Fail("expected a reference {\"ref\": path}");
    if (ref.contains("external")) {
      size_t i = ref["external"].get<size_t>();
      return i < b_.externals.size() ? b_.externals[i].get() : nullptr;
    }
    if (ref.contains("ref_index")) {
      // The indices start at the newest root: [] is the root itself, and [1, 0] is the first child
      // of its second child.
      GameObject* g = b_.roots_.empty() ? nullptr : b_.roots_.back().get();
      for (const json& idx : ref["ref_index"]) {
        int i = idx.get<int>();
        if (!g || i < 0 || i >= g->transform()->childCount()) return nullptr;
        g = g->transform()->GetChild(i)->gameObject();
      }
      return g;
    }
    if (!ref.contains("ref") || !ref["ref"].is_string()) Fail("expected a reference {\"ref\": path}");
    std::string path = ref["ref"].get<std::string>();
    // Without a scope root the first part of the path picks a root by name: "Level/Door/Hinge"
    // looks for "Door/Hinge" below a root named "Level". All roots must therefore be built before
    // fields are read.
    if (!p_.scopeRoot) {
      std::string rootName = path.substr(0, path.find('/'));
      std::string rest = path.find('/') == std::string::npos ? "" : path.substr(path.find('/') + 1);
      for (auto& r : b_.roots_) {
        GameObject* g = r.get();
        if (!g || g->name() != rootName) continue;
        if (rest.empty()) return g;
        // A root without this path does not end the search, because another root may have the same
        // name.
        if (Transform* t = g->transform()->Find(rest)) return t->gameObject();
      }
      return nullptr;
    }
    if (path.empty() || path == ".") return p_.scopeRoot;
    Transform* t = p_.scopeRoot->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
  }

  std::shared_ptr<Asset> ResolveAsset(const json& ref, std::type_index type) override {
    if (ref.contains("asset_slot")) {
      size_t i = ref["asset_slot"].get<size_t>();
      return i < b_.assetSlots.size() ? b_.assetSlots[i] : nullptr;
    }
    if (!ref["asset"].is_string()) Fail("the asset path must be a text");
    std::string path = ref["asset"].get<std::string>();
    if (ref.contains("sub")) {
      std::string sub = ref["sub"].is_string() ? ref["sub"].get<std::string>() : "";
      // Here allResolver_ replaces the Resources lookup, whereas resolver_ below falls through to
      // it when it finds nothing.
      auto all = b_.allResolver_ ? b_.allResolver_(path, type) : Resources::LoadAll(path, type);
      for (auto& a : all)
        if (a->name() == sub) return a;
      return nullptr;
    }
    if (b_.resolver_) {
      if (auto a = b_.resolver_(path, type)) return a;
    }
    return Resources::Load(path, type);
  }

  // The place comes from the pending entry, not from the builder's current state, because the
  // object was built long before its fields are read.
  [[noreturn]] void Fail(const std::string& what) override {
    std::string where = "component '" + RegisteredTypeName(*p_.component) + "'";
    if (p_.isTransform) where = "its transform";
    b_.Fail(p_.file, p_.objectPath, where + ", field '" + field + "': " + what);
  }

 private:
  TreeBuilder& b_;
  const Pending& p_;
};

TreeBuilder::TreeBuilder(std::string file, Template::AssetResolver resolver, Template::AllResolver all)
    : file_(std::move(file)), resolver_(std::move(resolver)), allResolver_(std::move(all)) {}

TreeBuilder::~TreeBuilder() = default;

void TreeBuilder::Fail(const std::string& file, const std::string& objectPath, const std::string& what) const {
  // Gives messages such as "menu.json: object 'Menu/Title': unknown key 'colour'".
  throw TemplateError(file + ": object '" + objectPath + "': " + what);
}

// Runs the first pass only. The caller goes on with ReadFields and Finish once all its roots are
// built, or calls Abort after an error.
GameObject* TreeBuilder::BuildRoot(const json& object, Transform* parent) {
  return BuildNode(object, parent, nullptr, file_, "", true);
}

// Loads the template a node refers to, through the resolver first and Resources second, and
// returns its JSON with the node's overrides merged in.
const json& TreeBuilder::Nested(const json& j, const std::string& file, const std::string& path,
                                std::string& nestedFile) {
  if (!j["template"].is_string()) Fail(file, path, "\"template\" must be a resource path");
  std::string tpath = j["template"].get<std::string>();
  std::shared_ptr<Template> t;
  if (resolver_) t = std::dynamic_pointer_cast<Template>(resolver_(tpath, std::type_index(typeid(Template))));
  if (!t) t = std::dynamic_pointer_cast<Template>(Resources::Load(tpath, std::type_index(typeid(Template))));
  if (!t) Fail(file, path, "the nested template '" + tpath + "' does not exist");
  keep_.push_back(t);
  // Later errors in the merged node name the template's own source; the failures above name the
  // file that refers to it.
  nestedFile = t->sourceName();
  // Appending to a deque leaves references to its elements valid. With a vector, the next nested
  // template could invalidate the reference returned here and the pointers in pending_.
  ownedJson_.push_back(MergeOverrides(t->json(), j));
  return ownedJson_.back();
}

// Creates one object, then its components, then its children, and returns the object. Field values
// are only checked for their outer shape here; their content waits for ReadFields.
GameObject* TreeBuilder::BuildNode(const json& src, Transform* parent, GameObject* scopeRoot, const std::string& file,
                                   const std::string& parentPath, bool buildRoot) {
  if (!src.is_object()) Fail(file, parentPath, "expected an object description");
  std::string nodeFile = file;
  const json* jp = &src;
  bool nestedRoot = false;
  if (src.contains("template")) {
    std::string label = ChildPath(parentPath, NameForErrors(src));
    jp = &Nested(src, file, label, nodeFile);
    nestedRoot = true;
  }
  const json& j = *jp;
  for (auto& [key, value] : j.items()) {
    if (!kObjectKeys.count(key) && !IsComment(key))
      Fail(nodeFile, ChildPath(parentPath, NameForErrors(j)), "unknown key '" + key + "'");
  }
  std::string name = "GameObject";
  if (j.contains("name")) {
    if (!j["name"].is_string()) Fail(nodeFile, parentPath, "\"name\" must be a text");
    name = j["name"].get<std::string>();
  }
  // Errors name the object as the file names it, even when the copy is renamed.
  std::string path = ChildPath(parentPath, name);
  if (buildRoot && rootName_) {
    name = *rootName_;
    // Used up by the first build root, so later roots keep the names from their descriptions.
    rootName_ = nullptr;
  }
  World& world = Engine::current().world();
  GameObject* go = world.CreateObject(name, j.contains("rect"), parent, buildRoot);
  if (buildRoot) roots_.emplace_back(go);  // so Abort can find a half-built tree
  // References are relative to the template that holds them; objects written directly in a scene file use
  // scene paths (no scope root).
  if (nestedRoot || (!scopeRoot && !sceneMode_)) scopeRoot = go;

  if (j.contains("active")) {
    if (!j["active"].is_boolean()) Fail(nodeFile, path, "\"active\" must be true or false");
    world.SetActive(go, j["active"].get<bool>());
  }
  if (j.contains("tag")) {
    if (!j["tag"].is_string()) Fail(nodeFile, path, "\"tag\" must be a text");
    std::string tag = j["tag"].get<std::string>();
    if (!ProjectSettings::Get().hasTag(tag)) Fail(nodeFile, path, "the tag '" + tag + "' is not defined in the project");
    go->SetTag(tag);
  }
  if (j.contains("layer")) {
    const json& l = j["layer"];
    // Stays -1 for a value that is neither an integer nor a text, so the range check below rejects
    // that too.
    int layer = -1;
    if (l.is_number_integer()) layer = l.get<int>();
    if (l.is_string()) layer = LayerMask::NameToLayer(l.get<std::string>());
    if (layer < 0 || layer > 31) Fail(nodeFile, path, "unknown layer " + l.dump());
    go->SetLayer(layer);
  }
  if (j.contains("hideFlags") && j["hideFlags"].is_number_integer())
    go->SetHideFlags(static_cast<uint8_t>(j["hideFlags"].get<int>()));
  // Both blocks describe the object's one transform. If both are present, "rect" is queued second
  // and its values are read last.
  for (const char* key : {"transform", "rect"}) {
    if (!j.contains(key)) continue;
    if (!j[key].is_object()) Fail(nodeFile, path, std::string("\"") + key + "\" must be an object");
    pending_.push_back({go->transform(), &j[key], scopeRoot, nodeFile, path, true});
  }
  if (j.contains("components")) {
    if (!j["components"].is_array()) Fail(nodeFile, path, "\"components\" must be a list");
    for (const json& cj : j["components"]) {
      if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
        Fail(nodeFile, path, "every component needs a \"type\"");
      std::string type = cj["type"].get<std::string>();
      auto comp = ComponentRegistry::instance().Create(type);
      if (!comp) Fail(nodeFile, path, "unknown component type '" + type + "'");
      Component* c = world.AddComponent(go, std::move(comp));
      // Applied at once rather than queued, and ReadFields skips the key for components.
      if (cj.contains("enabled")) {
        if (!cj["enabled"].is_boolean()) Fail(nodeFile, path, "component '" + type + "': \"enabled\" must be true or false");
        c->SetEnabled(cj["enabled"].get<bool>());
      }
      pending_.push_back({c, &cj, scopeRoot, nodeFile, path, false});
    }
  }
  if (j.contains("children")) {
    if (!j["children"].is_array()) Fail(nodeFile, path, "\"children\" must be a list");
    // Children inherit the scope root, so their references start where this object's do; a child
    // that is itself a nested template starts a new scope.
    for (const json& child : j["children"]) BuildNode(child, go->transform(), scopeRoot, nodeFile, path, false);
  }
  return go;
}

void TreeBuilder::ReadFields() {
  for (size_t i = 0; i < pending_.size(); ++i) {
    // This refers into the vector, so nothing called from the loop may build further nodes:
    // growing pending_ could move the entry.
    const Pending& p = pending_[i];
    const ComponentClass* cls = ComponentRegistry::instance().ClassOf(*p.component);
    Reader reader(*this, p);
    for (auto& [key, value] : p.fields->items()) {
      if (IsComment(key) || (!p.isTransform && (key == "type" || key == "enabled"))) continue;
      reader.field = key;
      // A component whose class is not registered has no known fields, so its first real key ends
      // in the error below.
      const FieldInfo* f = cls ? cls->FindField(key) : nullptr;
      if (!f) reader.Fail("no such field");
      try {
        f->read(*p.component, value, reader);
      } catch (const TemplateError&) {
        // Already names its place; going through the handler below would add a second location to
        // the message.
        throw;
      } catch (const std::exception& e) {
        // Gives errors without a place, such as a JSON type mismatch, the file, object and field
        // they belong to.
        reader.Fail(e.what());
      }
    }
  }
  pending_.clear();
}

void TreeBuilder::Finish() {
  World& world = Engine::current().world();
  // Walks a copy of the list, so the loop keeps valid iterators even if roots_ changes while the
  // objects' hooks run. A root that is gone by its turn gives null and is skipped.
  for (auto& r : std::vector<Ref<GameObject>>(roots_))
    if (GameObject* g = r.get()) world.FinishConstruction(g);
}

void TreeBuilder::Abort() {
  // Goes first, as the entries point at components that are about to be destroyed.
  pending_.clear();
  for (auto& r : roots_)
    if (GameObject* g = r.get()) Object::DestroyImmediate(g);
  roots_.clear();
}

void TreeBuilder::Check(const json& object) {
  try {
    BuildNode(object, nullptr, nullptr, file_, "", true);
    ReadFields();
  } catch (...) {
    Abort();
    throw;
  }
  Abort();
}

GameObject* TreeBuilder::BuildOne(const json& object, Transform* parent, const std::string* rootName) {
  rootName_ = rootName;
  try {
    GameObject* go = BuildNode(object, parent, nullptr, file_, "", true);
    ReadFields();
    // Hooks run by Finish may destroy the new object. The Ref then gives null instead of a
    // dangling pointer, so callers must expect null even without an error.
    Ref<GameObject> ref(go);
    Finish();
    return ref.get();
  } catch (...) {
    Abort();
    throw;
  }
}

}  // namespace engine
