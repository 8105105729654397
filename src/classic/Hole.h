#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Mesh;
class MeshCollider;
class MeshFilter;
}  // namespace engine

namespace classic {

class Ring;

// Keeps an opening in a ring floor under this object: the ring's vertices near the object at the first frame
// follow it every frame (their offsets times scale). Positions are compared and written in the ring's mesh
// space, so the ring's object may be moved, turned or scaled.
class Hole : public engine::Component {
 public:
  engine::Ref<Ring> ring;
  float scale = 1;
  float detectRadius = 0.5f;
  engine::Ref<engine::MeshFilter> meshFilter;
  engine::Ref<engine::MeshCollider> meshCollider;
  std::shared_ptr<engine::Mesh> mesh;

  // The vertices that follow and their offsets from the object (mesh space).
  const std::vector<int>& holeVertices() const { return indices_; }

 protected:
  void Awake() override;
  void Start() override;
  void LateUpdate() override;

 private:
  engine::Vector3 PositionInMesh() const;

  std::vector<int> indices_;
  std::vector<engine::Vector3> offsets_;
};

}  // namespace classic
