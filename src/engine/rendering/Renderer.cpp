/*
 * Manages a renderer's materials, its place in the RenderRegistry and its world-space box.
 * materials_ and owned_ run in parallel and must stay the same length: an owned slot holds this
 * renderer's private copy, the others hold shared assets. Setting a shared material clears the
 * flag, and material() or materials() copies on first access.
 */
#include "engine/rendering/Renderer.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/RenderRegistry.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

Renderer::Renderer() { DisableFrameHooks(); }

// Find() is used because Get() would need an engine and could create a registry just to leave it.
// Removing twice is harmless: after OnDisable the index is already -1.
Renderer::~Renderer() {
  if (auto* reg = RenderRegistry::Find()) reg->Remove(this);
}

void Renderer::OnEnable() { RenderRegistry::Get().Add(this); }

void Renderer::OnDisable() {
  if (auto* reg = RenderRegistry::Find()) reg->Remove(this);
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  materials_ = std::move(materials);
  owned_.assign(materials_.size(), false);
}

// Replaces slot 0 only; materials of further sub-meshes stay.
void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  if (materials_.empty()) {
    materials_.push_back(std::move(material));
    owned_.push_back(false);
  } else {
    materials_[0] = std::move(material);
    owned_[0] = false;
  }
}

namespace {
std::shared_ptr<Material> InstanceOf(const Material& m) {
  auto copy = std::make_shared<Material>(m);
  copy->SetName(m.name() + " (Instance)");
  return copy;
}
}  // namespace

std::shared_ptr<Material> Renderer::material() {
  if (materials_.empty() || !materials_[0]) return nullptr;
  if (!owned_[0]) {
    materials_[0] = InstanceOf(*materials_[0]);
    owned_[0] = true;
  }
  return materials_[0];
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
  SetSharedMaterial(std::move(material));
  // SetSharedMaterial has made sure slot 0 exists and cleared its flag. A null material is not
  // marked as owned.
  owned_[0] = materials_[0] != nullptr;
}

// Empty slots stay null in the result, so positions still match the sub-meshes.
std::vector<std::shared_ptr<Material>> Renderer::materials() {
  for (size_t i = 0; i < materials_.size(); ++i) {
    if (materials_[i] && !owned_[i]) {
      materials_[i] = InstanceOf(*materials_[i]);
      owned_[i] = true;
    }
  }
  return materials_;
}

Bounds Renderer::bounds() const {
  Bounds local = localBounds();
  const Matrix4x4& m = transform()->localToWorldMatrix();
  Vector3 c = m.MultiplyPoint3x4(local.center);
  Vector3 e = local.extents;
  // Extents of the transformed box: |M| * e, column by column.
  Vector3 ax = m.MultiplyVector({e.x, 0, 0}), ay = m.MultiplyVector({0, e.y, 0}), az = m.MultiplyVector({0, 0, e.z});
  // Absolute values keep extents positive under rotation. Turning extents (1, 2, 3) by 90 degrees
  // about Z gives columns (0, 1, 0), (-2, 0, 0) and (0, 0, 3), which sum to (2, 1, 3).
  Vector3 ext{std::abs(ax.x) + std::abs(ay.x) + std::abs(az.x), std::abs(ax.y) + std::abs(ay.y) + std::abs(az.y),
              std::abs(ax.z) + std::abs(ay.z) + std::abs(az.z)};
  Bounds b;
  b.center = c;
  b.extents = ext;
  return b;
}

MAW_COMPONENT(Renderer) {
  c.NoFactory()
      .Property("materials", &Renderer::sharedMaterials, &Renderer::SetSharedMaterials)
      .Field("sortingOrder", &Renderer::sortingOrder)
      .Field("sortingLayerID", &Renderer::sortingLayerID)
      .Field("receiveShadows", &Renderer::receiveShadows)
      .Field("shadowCastingMode", &Renderer::shadowCastingMode);
}

}  // namespace engine
