/*
 * Turns JSON text into a Template asset and builds objects from it. Parse and FromJson check only
 * the outer shape, namely valid JSON, an object at the root and a text as name; the content is
 * examined when Instantiate or Validate hands the stored tree to a fresh TreeBuilder. A loader
 * registered at static initialisation connects this to Resources.
 */
#include "engine/scene/Template.h"

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/TreeBuilder.h"

namespace engine {

std::shared_ptr<Template> Template::Parse(const std::string& text, const std::string& sourceName) {
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    // parse_error, or out_of_range for a number too large for any type.
    throw TemplateError(sourceName + ": not valid JSON (" + e.what() + ")");
  }
  return FromJson(std::move(j), sourceName);
}

std::shared_ptr<Template> Template::FromJson(nlohmann::json root, const std::string& sourceName) {
  if (!root.is_object()) throw TemplateError(sourceName + ": a template must be a JSON object");
  auto t = std::make_shared<Template>();
  t->root_ = std::move(root);
  t->source_ = sourceName;
  auto name = t->root_.find("name");
  if (name != t->root_.end() && !name->is_string()) throw TemplateError(sourceName + ": \"name\" must be a text");
  // A template without a name is called "GameObject".
  t->SetName(name != t->root_.end() ? name->get<std::string>() : std::string("GameObject"));
  return t;
}

GameObject* Template::Instantiate(Transform* parent) const {
  TreeBuilder builder(source_, resolver_, allResolver_);
  // The copy of a template named "Crate" is called "Crate(Clone)".
  std::string cloneName = name() + "(Clone)";
  return builder.BuildOne(root_, parent, &cloneName);
}

void Template::Validate() const {
  TreeBuilder builder(source_, resolver_, allResolver_);
  builder.Check(root_);
}

namespace {
// ".prefab.json" files are templates, in built-in resources and in pages alike.
const bool kRegistered = [] {
  Resources::RegisterLoader(".prefab.json", std::type_index(typeid(Template)),
                            [](const AssetSource& src) -> std::shared_ptr<Asset> {
                              std::string label = src.path + src.extension;
                              auto t = Template::Parse(src.bytes, label);
                              t->SetPath(src.path);
                              // Runs after Parse, so the name of the asset replaces the "name"
                              // from the JSON, and clones are named after the asset.
                              t->SetName(src.name);
                              // Without a resolver from the source, the template's resolvers stay
                              // empty and are passed to TreeBuilder that way.
                              if (src.resolve) t->SetResolver(src.resolve, src.resolveAll);
                              return t;
                            });
  return true;
}();
}  // namespace

}  // namespace engine
