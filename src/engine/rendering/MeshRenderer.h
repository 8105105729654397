#pragma once
#include "engine/rendering/Renderer.h"

namespace engine {

class Mesh;

// Draws the mesh of the object's MeshFilter, sub-mesh i with material i.
class MeshRenderer final : public Renderer {
 public:
  // The mesh drawn (the MeshFilter's), or null.
  Mesh* drawnMesh() const;
  Bounds localBounds() const override;
};

}  // namespace engine
