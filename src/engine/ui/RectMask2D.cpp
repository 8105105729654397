/*
 * Finds the clipping rectangle on the component's own transform, null when that is a plain one.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* RectMask2D::rectTransform() const { return RectTransform::Of(transform()); }

MAW_COMPONENT(RectMask2D) {}

}  // namespace engine
