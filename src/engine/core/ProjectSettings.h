#pragma once
#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// Project-wide names from assets/ProjectSettings/physics.json: the 32 layers and the tags. The physics module
// reads its collision matrix from the same file (raw()).
class ProjectSettings {
 public:
  // The settings of the current engine's assets folder (read once per folder).
  static const ProjectSettings& Get();
  // Throws std::runtime_error naming the file when it exists but is malformed; a missing file gives defaults.
  static ProjectSettings Load(const std::string& file);

  const std::string& layerName(int layer) const;
  int layerByName(const std::string& name) const;  // -1 when unknown
  bool hasTag(const std::string& tag) const;
  const std::vector<std::string>& tags() const { return tags_; }
  const nlohmann::json& raw() const { return raw_; }

 private:
  std::array<std::string, 32> layers_;
  std::vector<std::string> tags_;
  nlohmann::json raw_;
};

// Layer numbers by name and masks of layers.
struct LayerMask {
  int value = 0;

  static int NameToLayer(const std::string& name);  // -1 when unknown
  static std::string LayerToName(int layer);
  static int GetMask(std::initializer_list<std::string> names);
  static int GetMask(const std::vector<std::string>& names);
};

}  // namespace engine
