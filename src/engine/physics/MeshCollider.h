#pragma once
#include <memory>

#include "engine/physics/Collider.h"

namespace engine {

class Mesh;

// A triangle mesh. Non-convex meshes are static surfaces (on a body they move with it but add no mass); convex
// ones use the hull of the vertices and act like any other shape. Edits of the mesh (Mesh::version()) or a new
// mesh rebuild the shape before the next step or query.
class MeshCollider : public Collider {
 public:
  MeshCollider();
  ~MeshCollider() override;

  const std::shared_ptr<Mesh>& sharedMesh() const { return sharedMesh_; }
  void SetSharedMesh(std::shared_ptr<Mesh> mesh);
  bool convex() const { return convex_; }
  void SetConvex(bool convex);
  ColliderShape shape() const override;

 private:
  std::shared_ptr<Mesh> sharedMesh_;
  bool convex_ = false;
};

}  // namespace engine
