/*
 * Starts a delayed destroy on waking, so no timer has to be updated.
 */
#include "classic/BoomCtrl.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"

namespace classic {

void BoomCtrl::Awake() { engine::Object::Destroy(gameObject(), kLifeSeconds); }

MAW_COMPONENT(BoomCtrl) {}

}  // namespace classic
