/*
 * Stores which of 32 layers collide as one row of bits per layer, with all pairs colliding by
 * default. Load resets the rows, then clears the pairs listed in the settings through SetIgnore,
 * which keeps both rows of a pair in step. Collides can therefore read just one row.
 */
#include "engine/physics/LayerCollisionMatrix.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"

namespace engine {

namespace {

// -1 marks a value that is no layer; Load rejects negative results.
int LayerOf(const nlohmann::json& v, const ProjectSettings& names) {
  if (v.is_number_integer()) {
    int n = v.get<int>();
    return n >= 0 && n < 32 ? n : -1;
  }
  if (v.is_string()) return names.layerByName(v.get<std::string>());
  return -1;
}

}  // namespace

LayerCollisionMatrix::LayerCollisionMatrix() { rows_.fill(~0u); }

void LayerCollisionMatrix::Load(const nlohmann::json& settings, const ProjectSettings& names,
                                const std::string& file) {
  rows_.fill(~0u);
  if (!settings.is_object() || !settings.contains("ignoreCollisions")) return;
  const nlohmann::json& list = settings["ignoreCollisions"];
  if (!list.is_array()) {
    Debug::LogError(file + ": \"ignoreCollisions\" must be a list of [layer, layer] pairs");
    return;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    const nlohmann::json& pair = list[i];
    int a = -1, b = -1;
    if (pair.is_array() && pair.size() == 2) {
      a = LayerOf(pair[0], names);
      b = LayerOf(pair[1], names);
    }
    if (a < 0 || b < 0) {
      Debug::LogError(file + ": \"ignoreCollisions\" entry " + std::to_string(i) + " (" + pair.dump() +
                      ") must name two known layers");
      // A bad entry is reported and skipped; the others still apply.
      continue;
    }
    SetIgnore(a, b, true);
  }
}

void LayerCollisionMatrix::SetIgnore(int layer1, int layer2, bool ignore) {
  if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return;
  uint32_t bit1 = 1u << layer1, bit2 = 1u << layer2;
  auto& r1 = rows_[static_cast<size_t>(layer1)];
  auto& r2 = rows_[static_cast<size_t>(layer2)];
  if (ignore) {
    // Ignoring 3 and 5 clears bit 5 in row 3 and bit 3 in row 5.
    r1 &= ~bit2;
    r2 &= ~bit1;
  } else {
    r1 |= bit2;
    r2 |= bit1;
  }
}

bool LayerCollisionMatrix::Collides(int layer1, int layer2) const {
  // Masking with 31 keeps the index inside the array; 33 is read as 1.
  return (rows_[static_cast<size_t>(layer1 & 31)] >> (layer2 & 31)) & 1u;
}

uint32_t LayerCollisionMatrix::MaskFor(uint32_t layerBits) const {
  uint32_t mask = 0;
  // The result is a union: a layer is included if at least one given layer collides with it.
  for (int i = 0; i < 32; ++i)
    if (layerBits & (1u << i)) mask |= rows_[static_cast<size_t>(i)];
  return mask;
}

}  // namespace engine
