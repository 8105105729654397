// assets/ProjectSettings/physics.json, any text: layer names, tags and the collision matrix read, or the
// settings' documented error naming the file. A pair of layers collides both ways or neither.
#include <stdexcept>

#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "engine/core/ProjectSettings.h"
#include "engine/physics/LayerCollisionMatrix.h"

MAW_FUZZ_TARGET(physics) {
  maw::fuzz::QuietEngine();
  std::string file = maw::fuzz::WriteScratch("ProjectSettings/physics.json", maw::fuzz::Text(data, size));
  engine::ProjectSettings settings;
  try {
    settings = engine::ProjectSettings::Load(file);
  } catch (const std::runtime_error&) {
    return;
  }
  engine::LayerCollisionMatrix matrix;
  matrix.Load(settings.raw(), settings, file);
  for (int a = 0; a < 32; ++a) {
    settings.layerName(a);
    for (int b = a; b < 32; ++b) maw::fuzz::Check(matrix.Collides(a, b) == matrix.Collides(b, a), "one-way collision");
  }
}
