#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/resources/Asset.h"

namespace engine {

class GameObject;
class Transform;

// An object template (".prefab.json"): a tree of objects with components and fields, copied into the scene by
// Object::Instantiate. Format:
//   {"name", "active", "tag", "layer", "transform": {"position", "rotation", "scale"} | "rect": {...},
//    "components": [{"type": "BoxCollider", "isTrigger": true, ...}], "children": [...]}
// A child may instead be {"template": "Prefabs/X", ...overrides} to nest another template.
class Template : public Asset {
 public:
  // Throws TemplateError naming the file when the text is not a template.
  static std::shared_ptr<Template> Parse(const std::string& text, const std::string& sourceName);
  static std::shared_ptr<Template> FromJson(nlohmann::json root, const std::string& sourceName);

  const char* typeName() const override { return "Template"; }
  const nlohmann::json& json() const { return root_; }
  const std::string& sourceName() const { return source_; }
  // How asset references inside are resolved (the page a template came from resolves its own assets first).
  using AssetResolver = std::function<std::shared_ptr<Asset>(const std::string& path, std::type_index type)>;
  using AllResolver = std::function<std::vector<std::shared_ptr<Asset>>(const std::string& path, std::type_index)>;
  void SetResolver(AssetResolver resolver, AllResolver all = nullptr) {
    resolver_ = std::move(resolver);
    allResolver_ = std::move(all);
  }
  const AssetResolver& resolver() const { return resolver_; }
  const AllResolver& allResolver() const { return allResolver_; }

  // Builds a live copy; throws TemplateError (nothing is left in the scene) when the content is wrong.
  GameObject* Instantiate(Transform* parent) const;
  // Builds it without activating anything (no game code runs) and removes it again: throws TemplateError when
  // the content is wrong. Used by content checks.
  void Validate() const;

 private:
  nlohmann::json root_;
  std::string source_;
  AssetResolver resolver_;
  AllResolver allResolver_;
};

}  // namespace engine
