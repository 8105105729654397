/*
 * Forwards the two frame hooks to MonoMgr, which owns the listener lists; nothing is stored here.
 */
#include "city_foundation/MonoController.h"

#include "city_foundation/MonoMgr.h"
#include "engine/scene/ComponentRegistry.h"

namespace City {

void MonoController::Update() { MonoMgr::Inst().RunUpdate(); }
void MonoController::LateUpdate() { MonoMgr::Inst().RunLateUpdate(); }

MAW_COMPONENT_NAMED(MonoController, "City.MonoController") {}

}  // namespace City
