/*
 * Registers the component with ObstaclesBase as its base and no fields of its own.
 */
#include "classic/ObstaclesCtrl.h"

#include "engine/scene/ComponentRegistry.h"

namespace classic {

MAW_COMPONENT(ObstaclesCtrl) { c.Base<ObstaclesBase>(); }

}  // namespace classic
