/*
 * Looks up the graphic and rectangle afresh on each call, and reports the mask as clipping only
 * while it is active and both are found.
 */
#include "engine/ui/Mask.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Graphic* Mask::graphic() const { return GetComponent<Graphic>(); }
RectTransform* Mask::rectTransform() const { return RectTransform::Of(transform()); }

bool Mask::MaskEnabled() const {
  Graphic* g = graphic();
  return isActiveAndEnabled() && g && rectTransform();
}

MAW_COMPONENT(Mask) { c.Property("showMaskGraphic", &Mask::showMaskGraphic, &Mask::SetShowMaskGraphic); }

}  // namespace engine
