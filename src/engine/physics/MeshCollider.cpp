#include "engine/physics/MeshCollider.h"

#include "engine/rendering/Mesh.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
  // Setting the same mesh again counts as "it changed": callers hand back a mesh they edited.
  sharedMesh_ = std::move(mesh);
  ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
  if (convex == convex_) return;
  convex_ = convex;
  ShapeChanged();
}

ColliderShape MeshCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Mesh;
  s.mesh = sharedMesh_.get();
  s.convex = convex_;
  return s;
}

MAW_COMPONENT(MeshCollider) {
  c.Base<Collider>()
      .Property("sharedMesh", &MeshCollider::sharedMesh, &MeshCollider::SetSharedMesh)
      .Property("convex", &MeshCollider::convex, &MeshCollider::SetConvex);
}

}  // namespace engine
