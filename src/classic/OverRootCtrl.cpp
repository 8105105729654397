#include "classic/OverRootCtrl.h"

#include "engine/scene/ComponentRegistry.h"

namespace classic {

// The track run is built on top of this entry point.
void OverRootCtrl::init() {}

MAW_COMPONENT(OverRootCtrl) {}

}  // namespace classic
