#pragma once
#include <memory>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

class Sprite;

// A sprite stretched over the rectangle: simple, 9-sliced by the sprite's border, tiled, or filled (a bar
// or a pie revealed by fillAmount). Without a sprite it draws the plain colour.
class Image : public Graphic, public ContentLayoutElement {
 public:
  enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
  enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
  // Values of fillOrigin per method.
  enum class OriginHorizontal { Left = 0, Right = 1 };
  enum class OriginVertical { Bottom = 0, Top = 1 };
  enum class Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
  enum class Origin180 { Bottom = 0, Left = 1, Top = 2, Right = 3 };
  enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

  Image();

  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> s);
  // Shown instead of sprite while set.
  const std::shared_ptr<Sprite>& overrideSprite() const { return override_ ? override_ : sprite_; }
  void SetOverrideSprite(std::shared_ptr<Sprite> s);
  Type type() const { return type_; }
  void SetType(Type t);
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool v);
  bool fillCenter() const { return fillCenter_; }
  void SetFillCenter(bool v);
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m);
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float v);  // clamped to 0..1
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool v);
  int fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int v);
  float pixelsPerUnitMultiplier() const { return ppuMultiplier_; }
  void SetPixelsPerUnitMultiplier(float v);

  // Sprite pixels per canvas unit (sprite pixels-per-unit over the canvas's reference, times the multiplier).
  float pixelsPerUnit() const;
  // Makes the rectangle the sprite's size.
  void SetNativeSize();
  // The rectangle drawn for Simple and Filled (narrowed to the sprite's aspect with preserveAspect).
  Rect drawingRect() const;

  void BuildMesh(UiMesh& out) const override;

  float preferredWidth() const override;
  float preferredHeight() const override;

 private:
  void BuildSimple(UiMesh& out) const;
  void BuildSliced(UiMesh& out) const;
  void BuildTiled(UiMesh& out) const;
  void BuildFilled(UiMesh& out) const;

  std::shared_ptr<Sprite> sprite_;
  std::shared_ptr<Sprite> override_;
  Type type_ = Type::Simple;
  bool preserveAspect_ = false;
  bool fillCenter_ = true;
  FillMethod fillMethod_ = FillMethod::Radial360;
  float fillAmount_ = 1.0f;
  bool fillClockwise_ = true;
  int fillOrigin_ = 0;
  float ppuMultiplier_ = 1.0f;
};

// The filled region of a rectangle (Filled images): a convex polygon, or two for radial fills beyond half a turn.
std::vector<std::vector<Vector2>> FilledRegion(const Rect& r, Image::FillMethod method, int origin, float amount,
                                               bool clockwise);

}  // namespace engine
