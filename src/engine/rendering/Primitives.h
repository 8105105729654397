#pragma once
#include <memory>
#include <string>

#include "engine/rendering/Mesh.h"

namespace engine {

class GameObject;
class Material;

// Objects showing a built-in shape: a MeshFilter with the shared primitive mesh and a MeshRenderer with the
// given material (the shared default material when none). No collider is added.
class Primitives {
 public:
  static GameObject* Create(PrimitiveType type, const std::string& name = "",
                            std::shared_ptr<Material> material = nullptr);
  // A material of the shader with its main colour set (handy for tests and generated content).
  static std::shared_ptr<Material> ColoredMaterial(Color color, const std::string& shader = "Maw/Lit");
};

}  // namespace engine
