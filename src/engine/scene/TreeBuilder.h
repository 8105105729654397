#pragma once
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/Template.h"

namespace engine {

class Component;
class GameObject;
class Transform;

// Builds live objects from template JSON in two passes: first every object and component (inactive, no hooks),
// then every field, so references may point anywhere in the tree. Finish() activates the trees (Awake, OnEnable).
// Used by templates, copies of live objects and scene files.
class TreeBuilder {
 public:
  TreeBuilder(std::string file, Template::AssetResolver resolver, Template::AllResolver all = nullptr);
  ~TreeBuilder();

  // In scene mode a reference path starts with a root object's name; otherwise it is relative to the root of
  // the template that holds it.
  void SetSceneMode(bool scene) { sceneMode_ = scene; }
  // Objects and assets referenced by index from copies of live objects ({"external": n}, {"asset_slot": n}).
  std::vector<Ref<GameObject>> externals;
  std::vector<std::shared_ptr<Asset>> assetSlots;

  GameObject* BuildRoot(const nlohmann::json& object, Transform* parent);
  void ReadFields();
  void Finish();
  // Removes everything built so far (after a load error).
  void Abort();
  const std::vector<Ref<GameObject>>& roots() const { return roots_; }

  // Builds and reads one tree without activating it, then removes it; rethrows load errors.
  void Check(const nlohmann::json& object);
  // Builds, reads and finishes one tree, cleaning up and rethrowing on error.
  GameObject* BuildOne(const nlohmann::json& object, Transform* parent, const std::string* rootName = nullptr);

 private:
  struct Pending {
    Component* component;
    const nlohmann::json* fields;
    GameObject* scopeRoot;
    std::string file;
    std::string objectPath;
    bool isTransform;
  };
  class Reader;

  GameObject* BuildNode(const nlohmann::json& j, Transform* parent, GameObject* scopeRoot, const std::string& file,
                        const std::string& parentPath, bool buildRoot);
  const nlohmann::json& Nested(const nlohmann::json& j, const std::string& file, const std::string& path,
                               std::string& nestedFile);
  [[noreturn]] void Fail(const std::string& file, const std::string& objectPath, const std::string& what) const;

  std::string file_;
  const std::string* rootName_ = nullptr;  // replaces the name of the next build root
  Template::AssetResolver resolver_;
  Template::AllResolver allResolver_;
  bool sceneMode_ = false;
  std::vector<Ref<GameObject>> roots_;
  std::vector<Pending> pending_;
  std::deque<nlohmann::json> ownedJson_;
  std::vector<std::shared_ptr<Template>> keep_;
};

// Writes live objects back as template JSON (tree dumps, copies of live objects).
nlohmann::json WriteObjectTree(const GameObject* go, class FieldWriteContext& ctx, bool includeInactiveChildren = true);
nlohmann::json WriteComponent(const Component& c, FieldWriteContext& ctx);

}  // namespace engine
