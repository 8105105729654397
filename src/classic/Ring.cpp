/*
 * Generates a flat ring and gives the same mesh to the object's filter and collider. Build
 * computes the geometry, and Rebuild feeds it the component's fields. Update compares only the
 * segment count with the one last built, so a changed radius needs a call to Rebuild to show.
 */
#include "classic/Ring.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/MeshCollider.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/scene/ComponentRegistry.h"

namespace classic {

std::shared_ptr<engine::Mesh> Ring::Build(float radius, float innerRadius, int segments) {
  // Fewer than three corners enclose no area, and zero would break the divisions below.
  segments = std::max(segments, 3);
  std::vector<engine::Vector3> vertices(static_cast<size_t>(2 * segments));
  std::vector<engine::Vector2> uv(vertices.size());
  const double step = 2 * std::numbers::pi / segments;
  for (int i = 0; i < segments; ++i) {
    // With 4 segments, vertex 1 lies at -90 degrees, on the negative z axis.
    double a = -i * step;
    float c = static_cast<float>(std::cos(a)), s = static_cast<float>(std::sin(a));
    vertices[static_cast<size_t>(i)] = {c * innerRadius, 0, s * innerRadius};
    vertices[static_cast<size_t>(segments + i)] = {c * radius, 0, s * radius};
    float u = static_cast<float>(i) / static_cast<float>(segments);
    uv[static_cast<size_t>(i)] = {u, 0};
    uv[static_cast<size_t>(segments + i)] = {u, 1};
  }
  std::vector<int> triangles;
  triangles.reserve(static_cast<size_t>(6 * segments));
  for (int k = 0; k < segments; ++k) {
    // Wraps the last segment round to vertex 0: with 50 segments, 49 is followed by 0.
    int next = (k + 1) % segments;
    triangles.insert(triangles.end(), {k, segments + k, segments + next, k, segments + next, next});
  }
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->SetVertices(std::move(vertices));
  mesh->SetUVs(std::move(uv));
  mesh->SetTriangles(std::move(triangles));
  mesh->RecalculateNormals();
  return mesh;
}

void Ring::Awake() { Rebuild(); }

void Ring::Update() {
  if (segments != builtSegments_) Rebuild();
}

void Ring::Rebuild() {
  // Written back to the field so that it equals builtSegments_; otherwise a value below 3 would
  // make Update rebuild every frame.
  segments = std::max(segments, 3);
  builtSegments_ = segments;
  std::shared_ptr<engine::Mesh> mesh = Build(radius, innerRadius, segments);
  if (auto* filter = GetComponent<engine::MeshFilter>()) filter->SetMesh(mesh);
  if (auto* collider = GetComponent<engine::MeshCollider>()) collider->SetSharedMesh(mesh);
}

MAW_COMPONENT(Ring) {
  c.Field("radius", &Ring::radius).Field("innerRadius", &Ring::innerRadius).Field("segments", &Ring::segments);
}

}  // namespace classic
