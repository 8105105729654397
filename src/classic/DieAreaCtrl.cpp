/*
 * Supplies the event lists of a boss-lane area: on when the boss game starts, off when it is won
 * or lost.
 */
#include "classic/DieAreaCtrl.h"

#include "engine/scene/ComponentRegistry.h"
#include "foundation/EventName.h"

namespace classic {

std::vector<const char*> DieAreaCtrl::onEvents() const { return {EventName::BossGameStart}; }
std::vector<const char*> DieAreaCtrl::offEvents() const { return {EventName::BossGameVictory, EventName::BossGameDefeat}; }

MAW_COMPONENT(DieAreaCtrl) { c.Base<BossAreaCtrl>(); }

}  // namespace classic
