/*
 * Enters TestMain in the component registry, with no fields to list.
 */
#include "classic_ui/TestMain.h"

#include "engine/scene/ComponentRegistry.h"

namespace classic {

MAW_COMPONENT(TestMain) {}

}  // namespace classic
