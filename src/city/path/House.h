#pragma once
#include <memory>
#include <vector>

#include "city/path/VictimBase.h"
#include "engine/math/Color.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

namespace City {

// A house: fades to a see-through green in 0.12 s while it hides a smaller player hole, and back to its own
// colours. Each renderer fades its own copy of its material, so other houses of the same style stay as they are.
class House : public VictimBase {
 public:
  int id = 0;
  bool isFade = false;
  // 8-bit channels (0, 255, 28) and (255, 255, 255) with alpha 1.
  engine::Color fadeColor{0.0f, 1.0f, 28.0f / 255.0f, 1.0f};
  engine::Color resetColor{1.0f, 1.0f, 1.0f, 1.0f};
  static constexpr float kFadeTime = 0.12f;
  static constexpr float kFadeAlpha = 28.0f / 255.0f;

  House() { DisableFrameHooks(); }
  int Id() const override { return id; }
  void SetId(int v) override { id = v; }
  void FadeNow() override;
  void ResetFade() override;

 protected:
  void Awake() override;

 private:
  struct Painted {
    std::shared_ptr<engine::Material> material;
    engine::Color own;
  };
  // Every renderer's own material of the house and its descendants, depth first, with its colour before the
  // first fade.
  std::vector<Painted> painted_;
  void CollectMaterials();
};

}  // namespace City
