/*
 * Loads layer and tag names from a JSON file and translates between layer names, numbers and bit
 * masks. Get keeps one parsed result per assets folder, and the LayerMask helpers look names up
 * through it. Load reports malformed input by throwing, while Get turns that into a logged error
 * and default settings.
 */
#include "engine/core/ProjectSettings.h"

#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

ProjectSettings ProjectSettings::Load(const std::string& file) {
  ProjectSettings s;
  s.layers_[0] = "Default";
  s.tags_ = {"Untagged", "MainCamera", "Player"};
  std::ifstream in(file, std::ios::binary);
  if (!in) return s;
  std::stringstream ss;
  ss << in.rdbuf();
  // With exceptions off, a syntax error yields a discarded value, which the next check reports
  // together with the file name.
  nlohmann::json j = nlohmann::json::parse(ss.str(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) throw std::runtime_error(file + ": not a JSON object");
  s.raw_ = j;
  if (j.contains("layers")) {
    if (!j["layers"].is_object()) throw std::runtime_error(file + ": \"layers\" must map numbers to names");
    for (auto& [key, value] : j["layers"].items()) {
      // Stays -1 when stoi throws, so a non-numeric key fails the same range check as a number
      // outside 0..31.
      int idx = -1;
      try {
        idx = std::stoi(key);
      } catch (const std::exception&) {
      }
      if (idx < 0 || idx > 31 || !value.is_string())
        throw std::runtime_error(file + ": layer \"" + key + "\" must be 0..31 with a name");
      s.layers_[static_cast<size_t>(idx)] = value.get<std::string>();
    }
  }
  if (j.contains("tags")) {
    if (!j["tags"].is_array()) throw std::runtime_error(file + ": \"tags\" must be a list of names");
    // A list in the file replaces the default tags rather than adding to them.
    s.tags_.clear();
    for (auto& t : j["tags"]) {
      if (!t.is_string()) throw std::runtime_error(file + ": every tag must be a text");
      s.tags_.push_back(t.get<std::string>());
    }
  }
  return s;
}

const ProjectSettings& ProjectSettings::Get() {
  // Inserting into a std::map leaves existing elements in place, so references returned earlier
  // stay valid when another folder is added.
  static std::map<std::string, ProjectSettings> cache;
  std::string dir = Engine::currentOrNull() ? Engine::current().config().assetsDir : EngineConfig::DefaultAssetsDir();
  auto it = cache.find(dir);
  if (it == cache.end()) {
    ProjectSettings s;
    try {
      s = Load(dir + "/ProjectSettings/physics.json");
    } catch (const std::exception& e) {
      Debug::LogError(e.what());
      // The fallback is cached too, so a broken file is logged once per folder and not read again.
      s = ProjectSettings{};
      s.layers_[0] = "Default";
    }
    it = cache.emplace(dir, std::move(s)).first;
  }
  return it->second;
}

const std::string& ProjectSettings::layerName(int layer) const {
  static const std::string none;
  return layer >= 0 && layer < 32 ? layers_[static_cast<size_t>(layer)] : none;
}

int ProjectSettings::layerByName(const std::string& name) const {
  // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
  if (name.empty()) return -1;
  for (int i = 0; i < 32; ++i)
    if (layers_[static_cast<size_t>(i)] == name) return i;
  return -1;
}

bool ProjectSettings::hasTag(const std::string& tag) const {
  for (auto& t : tags_)
    if (t == tag) return true;
  return false;
}

int LayerMask::NameToLayer(const std::string& name) { return ProjectSettings::Get().layerByName(name); }
std::string LayerMask::LayerToName(int layer) { return ProjectSettings::Get().layerName(layer); }

int LayerMask::GetMask(std::initializer_list<std::string> names) { return GetMask(std::vector<std::string>(names)); }

int LayerMask::GetMask(const std::vector<std::string>& names) {
  int mask = 0;
  for (auto& n : names) {
    int l = NameToLayer(n);
    // Layers 0 and 3 give 1 | 8 = 9; unknown names (-1) add nothing.
    if (l >= 0) mask |= 1 << l;
  }
  return mask;
}

}  // namespace engine
