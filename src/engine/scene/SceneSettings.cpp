/*
 * Holds the readers for the top-level sections of scene files and runs them in key order.
 */
#include "engine/scene/SceneSettings.h"

#include <map>

namespace engine {

namespace {
// Created on first use, so static initialisers elsewhere can register readers early.
std::map<std::string, SceneSettings::Reader>& Readers() {
  static std::map<std::string, SceneSettings::Reader> readers;
  return readers;
}
}  // namespace

void SceneSettings::Register(const std::string& key, Reader reader) { Readers()[key] = std::move(reader); }

bool SceneSettings::Has(const std::string& key) { return Readers().count(key) != 0; }

void SceneSettings::Apply(const nlohmann::json& scene, const std::string& file) {
  static const nlohmann::json none;
  // Indexing a const object requires the key to exist, hence the contains test.
  for (auto& [key, reader] : Readers()) reader(scene.contains(key) ? scene[key] : none, file);
}

}  // namespace engine
