/*
 * Registers a panel that adds nothing to BaseUI under a fixed component name.
 */
#include "city_ui/StickerUI.h"

#include "engine/scene/ComponentRegistry.h"

namespace City {

MAW_COMPONENT_NAMED(StickerUI, "City.StickerUI") { c.Base<BaseUI>(); }

}  // namespace City
