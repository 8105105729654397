#pragma once
#include <array>
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class ProjectSettings;

// Which of the 32 layers collide with which. Everything collides until told otherwise. The project's matrix is
// the "ignoreCollisions" list of assets/ProjectSettings/physics.json: pairs of layer names (or numbers) that
// pass through each other, e.g. [["Swallowed", "Ground"]].
class LayerCollisionMatrix {
 public:
  LayerCollisionMatrix();

  // Reads "ignoreCollisions" from the settings JSON; entries it cannot use are logged (naming the file) and skipped.
  void Load(const nlohmann::json& settings, const ProjectSettings& names, const std::string& file);

  void SetIgnore(int layer1, int layer2, bool ignore);
  bool Collides(int layer1, int layer2) const;
  // Bits of the layers that collide with the given one.
  uint32_t Row(int layer) const { return rows_[static_cast<size_t>(layer & 31)]; }
  // Bits of the layers that collide with any of the given layers.
  uint32_t MaskFor(uint32_t layerBits) const;

 private:
  std::array<uint32_t, 32> rows_;
};

}  // namespace engine
