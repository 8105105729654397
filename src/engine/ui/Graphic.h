#pragma once
#include <cstdint>
#include <memory>

#include "engine/ui/UIBehaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class Camera;
class Canvas;
class Material;
class RectTransform;
struct UiMesh;

// Base of everything a canvas draws (images, raw images, texts). Besides its colour it carries what a
// renderer of canvases would keep per element: a colour multiplier and alpha (tints and cross-fades use it,
// the authored colour stays), and a version that changes whenever what the element draws changes.
class Graphic : public UIBehaviour {
 public:
  ~Graphic() override;

  Color color() const { return color_; }
  void SetColor(Color c);
  // Receives pointer events and blocks the ones behind it.
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool v);

  // A material of its own (an effect shader such as "UI/FlowLight"); none draws with the default UI shader.
  const std::shared_ptr<Material>& material() const { return material_; }
  void SetMaterial(std::shared_ptr<Material> m);

  // Multiplier on the colour (button tints, toggle fades); alpha is its a channel.
  Color canvasColor() const { return canvasColor_; }
  void SetCanvasColor(Color c);
  float canvasAlpha() const { return canvasColor_.a; }
  void SetCanvasAlpha(float a);
  // Fades the multiplier's alpha or colour over time (at once for duration <= 0).
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
  void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha);

  // Changes whenever the drawn content may have changed (own state, or the size of the rectangle). The world
  // pose is not included: compare transform()->changeVersion() for that.
  uint64_t version() const;
  // Changes of the element's own state only (not of its rectangle).
  uint64_t ownVersion() const { return version_; }
  void SetVerticesDirty() { ++version_; }
  void SetAllDirty() { ++version_; }

  RectTransform* rectTransform() const;
  // Nearest canvas at or above this element, or null.
  Canvas* canvas() const;

  // Triangles of this element in its local units, coloured with color() (the multiplier is not applied).
  virtual void BuildMesh(UiMesh& out) const;
  // Extra hit test after the rectangle test (for shapes other than the rectangle); true by default.
  virtual bool IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) const;

 protected:
  Graphic();
  void OnEnable() override { ++version_; }
  void OnDisable() override { ++version_; }

  Color color_ = Color::white();

 private:
  Coroutine Fade(Color from, Color to, float duration, bool ignoreTimeScale);
  void StartFade(Color to, float duration, bool ignoreTimeScale);

  bool raycastTarget_ = true;
  std::shared_ptr<Material> material_;
  Color canvasColor_ = Color::white();
  uint64_t version_ = 1;
  CoroutineHandle fade_{};
  mutable RectTransform* rect_ = nullptr;
};

}  // namespace engine
