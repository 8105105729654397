#pragma once
#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

class Texture2D;

// A texture (or a part of it, uvRect) stretched over the rectangle.
class RawImage : public Graphic, public ContentLayoutElement {
 public:
  RawImage() = default;

  const std::shared_ptr<Texture2D>& texture() const { return texture_; }
  void SetTexture(std::shared_ptr<Texture2D> t);
  Rect uvRect() const { return uvRect_; }
  void SetUvRect(Rect r);
  // Makes the rectangle the size of the shown part of the texture, in pixels.
  void SetNativeSize();

  void BuildMesh(UiMesh& out) const override;

  float preferredWidth() const override;
  float preferredHeight() const override;

 private:
  std::shared_ptr<Texture2D> texture_;
  Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine
