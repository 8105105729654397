/*
 * Parses the page list from JSON and answers dependency queries on it. Parse is strict and throws
 * at the first malformed entry, so a manifest is either complete or not made at all. The
 * registration at the end ties Parse to the ".manifest.json" extension, which lets the manifest
 * load like other assets.
 */
#include "engine/resources/AssetBundleManifest.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

#include "engine/resources/Resources.h"

namespace engine {

AssetBundleManifest::AssetBundleManifest(std::vector<Page> pages) : pages_(std::move(pages)) {}

std::shared_ptr<AssetBundleManifest> AssetBundleManifest::Parse(const std::string& text) {
  using nlohmann::json;
  // With exceptions switched off, bad JSON comes back as a discarded value and gets the same error
  // as a missing array.
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object() || !root.contains("pages") || !root["pages"].is_array())
    throw std::runtime_error("manifest needs a \"pages\" array");
  std::vector<Page> pages;
  for (const json& p : root["pages"]) {
    if (!p.is_object() || !p.contains("name") || !p["name"].is_string())
      throw std::runtime_error("manifest page without a \"name\"");
    Page page{p["name"].get<std::string>(), {}};
    // A page may leave out "dependencies", which means none; if present it must be an array of
    // strings.
    if (p.contains("dependencies")) {
      if (!p["dependencies"].is_array()) throw std::runtime_error("page '" + page.name + "': bad \"dependencies\"");
      for (const json& d : p["dependencies"]) {
        if (!d.is_string()) throw std::runtime_error("page '" + page.name + "': bad \"dependencies\"");
        page.dependencies.push_back(d.get<std::string>());
      }
    }
    pages.push_back(std::move(page));
  }
  return std::make_shared<AssetBundleManifest>(std::move(pages));
}

// Names are not checked for duplicates when parsing; the first page of a name wins.
const AssetBundleManifest::Page* AssetBundleManifest::Find(const std::string& name) const {
  for (auto& p : pages_)
    if (p.name == name) return &p;
  return nullptr;
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const {
  std::vector<std::string> out;
  for (auto& p : pages_) out.push_back(p.name);
  return out;
}

std::vector<std::string> AssetBundleManifest::GetDirectDependencies(const std::string& page) const {
  const Page* p = Find(page);
  return p ? p->dependencies : std::vector<std::string>{};
}

// Depth-first walk that adds a dependency after its own dependencies. With prefabs needing ui and
// ui needing fonts, out becomes fonts, ui. visiting holds the pages on the current branch, and out
// doubles as the set of finished ones. A dependency that the manifest does not list is still
// added, without any below it.
void AssetBundleManifest::Visit(const std::string& name, std::vector<std::string>& visiting,
                                std::vector<std::string>& out) const {
  const Page* p = Find(name);
  if (!p) return;
  visiting.push_back(name);
  for (auto& dep : p->dependencies) {
    // The packer refuses cycles; a hand-made manifest with one still ends.
    if (std::find(visiting.begin(), visiting.end(), dep) != visiting.end()) continue;
    if (std::find(out.begin(), out.end(), dep) != out.end()) continue;
    Visit(dep, visiting, out);
    out.push_back(dep);
  }
  visiting.pop_back();
}

std::vector<std::string> AssetBundleManifest::GetAllDependencies(const std::string& page) const {
  std::vector<std::string> out, visiting;
  Visit(page, visiting, out);
  std::erase(out, page);
  return out;
}

namespace {
// Registers during static initialisation, possibly before globals of other source files exist.
// What Parse throws is caught and logged by the store running the loader.
[[maybe_unused]] const bool kRegistered = [] {
  Resources::RegisterLoader(".manifest.json", typeid(AssetBundleManifest),
                            [](const AssetSource& src) { return AssetBundleManifest::Parse(src.bytes); });
  return true;
}();
}  // namespace

}  // namespace engine
