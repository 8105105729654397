#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"

namespace engine {

class Material;

// Base of everything drawn in the 3D pass. Holds the materials (one per sub-mesh). sharedMaterial(s) are the
// assets as assigned; material()/materials() give per-renderer copies, made on first access and reused after
// that, so changing them changes this renderer only.
class Renderer : public Component {
 public:
  Renderer();
  ~Renderer() override;

  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
  std::shared_ptr<Material> sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
  void SetSharedMaterial(std::shared_ptr<Material> material);

  // This renderer's own copy of its first material (made now if needed); null when it has no material.
  std::shared_ptr<Material> material();
  // Uses this material as the renderer's own (no copy is made of it later).
  void SetMaterial(std::shared_ptr<Material> material);
  std::vector<std::shared_ptr<Material>> materials();

  // World-space box around what is drawn.
  Bounds bounds() const;
  // Box in the object's local space; empty for a renderer with nothing to draw.
  virtual Bounds localBounds() const { return {}; }

  int sortingOrder = 0;
  int sortingLayerID = 0;
  bool receiveShadows = true;
  int shadowCastingMode = 1;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderRegistry;
  std::vector<std::shared_ptr<Material>> materials_;
  std::vector<bool> owned_;  // the slot holds this renderer's own copy
  int registryIndex_ = -1;
};

}  // namespace engine
