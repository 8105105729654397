#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace engine {

// Scale of a root screen canvas. The default fits a 1080 x 1920 portrait layout by height: the scale factor is
// screen height / 1920, so a narrower screen gets a canvas narrower than 1080 units.
class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
  enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

  CanvasScaler();
  ~CanvasScaler() override;

  ScaleMode uiScaleMode() const { return mode_; }
  void SetUiScaleMode(ScaleMode m);
  float scaleFactor() const { return constantScale_; }  // ConstantPixelSize
  void SetScaleFactor(float s);
  Vector2 referenceResolution() const { return reference_; }
  void SetReferenceResolution(Vector2 r);
  ScreenMatchMode screenMatchMode() const { return match_; }
  void SetScreenMatchMode(ScreenMatchMode m);
  // 0 matches the width, 1 the height, between the two a blend of both (in log space).
  float matchWidthOrHeight() const { return matchWidthOrHeight_; }
  void SetMatchWidthOrHeight(float v);
  float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
  void SetReferencePixelsPerUnit(float v) { referencePixelsPerUnit_ = v; }

  // Pixels per canvas unit for a screen (or camera viewport) of this pixel size.
  float ComputeScaleFactor(Vector2 pixelSize) const;

 protected:
  void OnEnable() override { Refresh(); }
  void OnDisable() override { Refresh(); }

 private:
  void Refresh();

  ScaleMode mode_ = ScaleMode::ScaleWithScreenSize;
  float constantScale_ = 1.0f;
  Vector2 reference_{1080.0f, 1920.0f};
  ScreenMatchMode match_ = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight_ = 1.0f;
  float referencePixelsPerUnit_ = 100.0f;
};

}  // namespace engine
