/*
 * Registers the raycaster component and exposes its ignoreReversedGraphics flag as a named
 * property.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/scene/ComponentRegistry.h"

namespace engine {

MAW_COMPONENT(GraphicRaycaster) {
  c.Property("ignoreReversedGraphics", &GraphicRaycaster::ignoreReversedGraphics,
             &GraphicRaycaster::SetIgnoreReversedGraphics);
}

}  // namespace engine
