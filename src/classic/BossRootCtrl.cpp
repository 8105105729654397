#include "classic/BossRootCtrl.h"

#include "engine/scene/ComponentRegistry.h"

namespace classic {

MAW_COMPONENT(BossRootCtrl) {}

}  // namespace classic
