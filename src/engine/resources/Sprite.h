#pragma once
#include <memory>
#include <string>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/resources/Asset.h"

namespace engine {

class Texture2D;

// A rectangle of a texture, in pixels from the bottom-left corner, with its pivot (0..1 inside the rectangle),
// its 9-slice border (left, bottom, right, top in pixels) and its pixels per world unit.
// A ".png" loads as the whole-texture sprite; with "<name>.atlas.json" beside it, as the sub-sprites it lists:
//   {"pixelsPerUnit": 100,
//    "sprites": [{"name": "btn", "rect": [x, y, w, h], "pivot": [0.5, 0.5], "border": [l, b, r, t],
//                 "pixelsPerUnit": 100}]}
// where only "name" and "rect" are required and the top-level "pixelsPerUnit" is the default of each sprite.
class Sprite final : public Asset {
 public:
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect,
                                        Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f,
                                        Vector4 border = {});

  const char* typeName() const override { return "Sprite"; }
  const std::shared_ptr<Texture2D>& texture() const { return texture_; }
  const Rect& rect() const { return rect_; }
  Vector2 pivot() const { return pivot_; }
  Vector4 border() const { return border_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  // The rectangle in texture coordinates (0..1).
  Rect uvRect() const;
  // Size in world units (rect size / pixelsPerUnit).
  Vector2 size() const;

 private:
  Sprite() = default;

  std::shared_ptr<Texture2D> texture_;
  Rect rect_;
  Vector2 pivot_{0.5f, 0.5f};
  Vector4 border_;
  float pixelsPerUnit_ = 100.0f;
};

}  // namespace engine
