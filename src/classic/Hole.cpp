/*
 * Carries the ring floor's opening along with this object. Awake takes the ring's mesh components
 * and inner radius and moves the object onto the ring; Start records which vertices lie near it
 * and their offsets; LateUpdate rewrites those vertices from the current position. The indices are
 * recorded once, so the mesh must keep its vertex count and order afterwards.
 */
#include "classic/Hole.h"

#include "classic/Ring.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/MeshCollider.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/scene/ComponentRegistry.h"

namespace classic {

void Hole::Awake() {
  if (!ring) return;
  meshCollider = ring->GetComponent<engine::MeshCollider>();
  meshFilter = ring->GetComponent<engine::MeshFilter>();
  detectRadius = ring->innerRadius;
  transform()->SetPosition(ring->transform()->position());
}

// Reads ring unchecked, so callers test it first.
engine::Vector3 Hole::PositionInMesh() const { return ring->transform()->InverseTransformPoint(transform()->position()); }

void Hole::Start() {
  mesh = meshFilter ? meshFilter->sharedMesh() : nullptr;
  if (!ring || !mesh) {
    engine::Debug::LogWarning("Hole '" + gameObject()->path() + "': no ring mesh to keep an opening in");
    return;
  }
  engine::Vector3 here = PositionInMesh();
  const auto& vertices = mesh->vertices();
  // The slack takes in vertices a little beyond the rim: with an inner radius of 2, one at 2.4
  // follows and one at 2.6 stays.
  float reach = detectRadius + 0.5f;
  for (int i = 0; i < static_cast<int>(vertices.size()); ++i) {
    engine::Vector3 offset = vertices[static_cast<size_t>(i)] - here;
    if (offset.magnitude() > reach) continue;
    indices_.push_back(i);
    offsets_.push_back(offset);
  }
}

void Hole::LateUpdate() {
  if (!mesh || !ring || indices_.empty()) return;
  engine::Vector3 here = PositionInMesh();
  std::vector<engine::Vector3> vertices = mesh->vertices();
  // Built from the offsets recorded in Start, not from last frame's positions, so neither rounding
  // errors nor scale add up over the frames.
  for (size_t k = 0; k < indices_.size(); ++k) vertices[static_cast<size_t>(indices_[k])] = here + offsets_[k] * scale;
  mesh->SetVertices(std::move(vertices));  // recomputes the bounds too
  if (meshFilter) meshFilter->SetMesh(mesh);
  if (meshCollider) meshCollider->SetSharedMesh(mesh);
}

MAW_COMPONENT(Hole) {
  c.Field("ring", &Hole::ring)
      .Field("scale", &Hole::scale)
      .Field("detectRadius", &Hole::detectRadius)
      .Field("meshFilter", &Hole::meshFilter)
      .Field("meshCollider", &Hole::meshCollider);
}

}  // namespace classic
