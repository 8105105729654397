/*
 * Supplies the event lists of a boss-lane area: on when the boss game starts, off at
 * BullectAllFire, victory or defeat.
 */
#include "classic/FireAreaCtrl.h"

#include "engine/scene/ComponentRegistry.h"
#include "foundation/EventName.h"

namespace classic {

std::vector<const char*> FireAreaCtrl::onEvents() const { return {EventName::BossGameStart}; }
std::vector<const char*> FireAreaCtrl::offEvents() const { return {EventName::BullectAllFire, EventName::BossGameVictory, EventName::BossGameDefeat}; }

MAW_COMPONENT(FireAreaCtrl) { c.Base<BossAreaCtrl>(); }

}  // namespace classic
