/*
 * Computes how many pixels one canvas unit covers and tells the canvas on the same object when the
 * answer may have changed. The setters here store their value and then call Refresh, which makes
 * an enabled canvas update its placement. Creation and destruction instead bump the structure
 * version.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

// Canvases keep the scaler they found; a new or gone one makes them look again.
CanvasScaler::CanvasScaler() {
  DisableFrameHooks();
  UIBehaviour::BumpStructureVersion();
}
CanvasScaler::~CanvasScaler() { UIBehaviour::BumpStructureVersion(); }

void CanvasScaler::SetUiScaleMode(ScaleMode m) {
  mode_ = m;
  Refresh();
}
void CanvasScaler::SetScaleFactor(float s) {
  constantScale_ = s;
  Refresh();
}
void CanvasScaler::SetReferenceResolution(Vector2 r) {
  reference_ = r;
  Refresh();
}
void CanvasScaler::SetScreenMatchMode(ScreenMatchMode m) {
  match_ = m;
  Refresh();
}
void CanvasScaler::SetMatchWidthOrHeight(float v) {
  matchWidthOrHeight_ = Mathf::Clamp01(v);
  Refresh();
}

// Unusable input gives a scale of 1 instead of zero or a division by zero. In physical mode 96 dpi
// is scale 1, so 144 dpi gives 1.5.
float CanvasScaler::ComputeScaleFactor(Vector2 px) const {
  switch (mode_) {
    case ScaleMode::ConstantPixelSize: return constantScale_ > 0.0f ? constantScale_ : 1.0f;
    case ScaleMode::ConstantPhysicalSize: {
      float dpi = Screen::dpi();
      return dpi > 0.0f ? dpi / 96.0f : 1.0f;
    }
    case ScaleMode::ScaleWithScreenSize: break;
  }
  if (reference_.x <= 0.0f || reference_.y <= 0.0f || px.x <= 0.0f || px.y <= 0.0f) return 1.0f;
  float wr = px.x / reference_.x, hr = px.y / reference_.y;
  switch (match_) {
    // For a 1080 x 1920 reference on 1080 x 2400 pixels, wr is 1 and hr is 1.25: Expand takes 1,
    // Shrink 1.25.
    case ScreenMatchMode::Expand: return std::fmin(wr, hr);
    case ScreenMatchMode::Shrink: return std::fmax(wr, hr);
    case ScreenMatchMode::MatchWidthOrHeight: break;
  }
  if (matchWidthOrHeight_ >= 1.0f) return hr;
  if (matchWidthOrHeight_ <= 0.0f) return wr;
  // Blending logarithms makes doubling and halving cancel out: ratios 2 and 0.5 at 0.5 give 1,
  // where a plain average would give 1.25.
  float logW = std::log2(wr), logH = std::log2(hr);
  return std::exp2(Mathf::LerpUnclamped(logW, logH, matchWidthOrHeight_));
}

void CanvasScaler::Refresh() {
  // Without a game object there is nowhere to look for a canvas, so a setter then only stores its
  // value.
  if (Canvas* c = gameObject() ? GetComponent<Canvas>() : nullptr; c && c->isActiveAndEnabled())
    c->UpdateScreenPlacement();
}

MAW_COMPONENT(CanvasScaler) {
  c.Property("uiScaleMode", &CanvasScaler::uiScaleMode, &CanvasScaler::SetUiScaleMode)
      .Property("scaleFactor", &CanvasScaler::scaleFactor, &CanvasScaler::SetScaleFactor)
      .Property("referenceResolution", &CanvasScaler::referenceResolution, &CanvasScaler::SetReferenceResolution)
      .Property("screenMatchMode", &CanvasScaler::screenMatchMode, &CanvasScaler::SetScreenMatchMode)
      .Property("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight, &CanvasScaler::SetMatchWidthOrHeight)
      .Property("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit,
                &CanvasScaler::SetReferencePixelsPerUnit);
}

}  // namespace engine
