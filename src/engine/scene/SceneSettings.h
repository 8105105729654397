#pragma once
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// Top-level sections of a scene file besides its objects ("renderSettings", ...). Each section's reader runs on
// every scene load, with null when the scene does not have it (so it can reset to defaults).
class SceneSettings {
 public:
  using Reader = std::function<void(const nlohmann::json& section, const std::string& file)>;
  static void Register(const std::string& key, Reader reader);
  static bool Has(const std::string& key);
  static void Apply(const nlohmann::json& scene, const std::string& file);
};

}  // namespace engine
