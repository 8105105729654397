/*
 * Bakes several meshes into one when the component starts. The parts are gathered first, then
 * their geometry and materials are appended in one shared order, and the result goes to the
 * object's own filter and renderer. Sub-mesh i and material i have to come from the same part, so
 * both lists grow by one entry per part.
 */
#include "classic_ui/CombineMesh.h"

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/scene/ComponentRegistry.h"

namespace classic {

void CombineMesh::Start() {
  auto* own = GetComponent<engine::MeshFilter>();
  if (!own) own = gameObject()->AddComponent<engine::MeshFilter>();
  auto* renderer = GetComponent<engine::MeshRenderer>();
  if (!renderer) renderer = gameObject()->AddComponent<engine::MeshRenderer>();

  std::vector<engine::MeshFilter*> parts;
  // The search also returns the filter on this object, which is the destination and must not be
  // merged into itself.
  for (engine::MeshFilter* f : GetComponentsInChildren<engine::MeshFilter>())
    if (f != own && f->sharedMesh()) parts.push_back(f);
  if (parts.empty()) return;

  auto combined = engine::Mesh::Create(engine::PrimitiveType::Quad);
  combined->Clear();
  std::vector<engine::Vector3> vertices, normals;
  std::vector<engine::Vector2> uv;
  std::vector<std::vector<int>> triangles;
  std::vector<std::shared_ptr<engine::Material>> materials;
  for (engine::MeshFilter* part : parts) {
    const engine::Mesh& m = *part->sharedMesh();
    const engine::Matrix4x4& toWorld = part->transform()->localToWorldMatrix();
    // Indices count from the part's own first vertex, so they are shifted by the vertices already
    // gathered: after a part of 4 vertices, triangle 0, 1, 2 becomes 4, 5, 6.
    int base = static_cast<int>(vertices.size());
    for (const engine::Vector3& v : m.vertices()) vertices.push_back(toWorld.MultiplyPoint3x4(v));
    for (const engine::Vector3& n : m.normals()) normals.push_back(toWorld.MultiplyVector(n).normalized());
    // Missing coordinates are filled with a default so that the list keeps one entry per vertex.
    for (size_t i = 0; i < m.vertices().size(); ++i) uv.push_back(i < m.uv().size() ? m.uv()[i] : engine::Vector2());
    std::vector<int> tris;
    for (int i : m.triangles()) tris.push_back(base + i);
    triangles.push_back(std::move(tris));
    auto* partRenderer = part->gameObject()->GetComponent<engine::MeshRenderer>();
    // A part without a renderer still adds a null entry, or the later materials would slip to the
    // wrong sub-mesh.
    materials.push_back(partRenderer ? partRenderer->sharedMaterial() : nullptr);
    part->gameObject()->SetActive(false);
  }
  combined->SetVertices(std::move(vertices));
  // If a part lacks normals, those after it no longer line up with their vertices, so none are
  // set: 4 normals for 8 vertices fail this test.
  if (normals.size() == combined->vertices().size()) combined->SetNormals(std::move(normals));
  combined->SetUVs(std::move(uv));
  // The count is set first because the loop below addresses sub-meshes by index.
  combined->SetSubMeshCount(static_cast<int>(triangles.size()));
  for (size_t i = 0; i < triangles.size(); ++i) combined->SetTriangles(std::move(triangles[i]), static_cast<int>(i));
  combined->RecalculateBounds();
  own->SetMesh(combined);
  renderer->SetSharedMaterials(std::move(materials));
  gameObject()->SetActive(true);
}

MAW_COMPONENT(CombineMesh) {}

}  // namespace classic
