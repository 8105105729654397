/*
 * Registers a panel that adds nothing to BaseUI under a fixed component name.
 */
#include "city_ui/PowerUI.h"

#include "engine/scene/ComponentRegistry.h"

namespace City {

MAW_COMPONENT_NAMED(PowerUI, "City.PowerUI") { c.Base<BaseUI>(); }

}  // namespace City
