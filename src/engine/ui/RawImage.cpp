/*
 * Draws a texture as a single quad over the element's rectangle and reports the size of the shown
 * part as its preferred size. The setters mark what has to be rebuilt, and BuildMesh then reads
 * the current values.
 */
#include "engine/ui/RawImage.h"

#include "engine/resources/Texture2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMesh.h"

namespace engine {

void RawImage::SetTexture(std::shared_ptr<Texture2D> t) {
  if (t == texture_) return;
  texture_ = std::move(t);
  SetAllDirty();
}

void RawImage::SetUvRect(Rect r) {
  uvRect_ = r;
  SetVerticesDirty();
}

// A texture 256 wide with a uvRect width of 0.5 prefers 128; without a texture the answer is 0.
float RawImage::preferredWidth() const { return texture_ ? texture_->width() * uvRect_.width : 0.0f; }
float RawImage::preferredHeight() const { return texture_ ? texture_->height() * uvRect_.height : 0.0f; }

void RawImage::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!texture_ || !rt) return;
  // Bringing the anchors together removes the parent's share of the size, so the size delta set
  // next is the whole size.
  rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta({preferredWidth(), preferredHeight()});
}

void RawImage::BuildMesh(UiMesh& out) const {
  // Cleared before the early return, so an element without a rectangle yields an empty mesh.
  out.Clear();
  const RectTransform* rt = rectTransform();
  if (!rt) return;
  Rect r = rt->rect();
  out.AddQuad(r.min(), r.max(), uvRect_.min(), uvRect_.max(), color_);
}

MAW_COMPONENT(RawImage) {
  c.Base<Graphic>()
      .Property("texture", &RawImage::texture, &RawImage::SetTexture)
      .Property("uvRect", &RawImage::uvRect, &RawImage::SetUvRect);
}

}  // namespace engine
