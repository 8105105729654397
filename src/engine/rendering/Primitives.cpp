/*
 * Builds ready-to-draw objects and simple coloured materials. Objects of one shape share a single
 * mesh, so edits should go through MeshFilter::mesh(), which copies it first.
 */
#include "engine/rendering/Primitives.h"

#include "engine/core/GameObject.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/MeshRenderer.h"

namespace engine {

GameObject* Primitives::Create(PrimitiveType type, const std::string& name, std::shared_ptr<Material> material) {
  auto mesh = Mesh::Primitive(type);
  // An empty name falls back to the mesh's own.
  GameObject* go = GameObject::Create(name.empty() ? mesh->name() : name);
  go->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
  go->AddComponent<MeshRenderer>()->SetSharedMaterial(material ? std::move(material) : Material::Default());
  return go;
}

std::shared_ptr<Material> Primitives::ColoredMaterial(Color color, const std::string& shader) {
  auto m = std::make_shared<Material>(shader);
  m->SetColor(color);
  return m;
}

}  // namespace engine
