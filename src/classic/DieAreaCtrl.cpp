/*
 * Supplies the event lists for BossAreaCtrl: the boss game's start in the on list, its victory and
 * defeat in the off list.
 */
#include "classic/DieAreaCtrl.h"

#include "classic_ui/EventName.h"
#include "engine/scene/ComponentRegistry.h"

namespace classic {

std::vector<const char*> DieAreaCtrl::onEvents() const { return {EventName::BossGameStart}; }
std::vector<const char*> DieAreaCtrl::offEvents() const { return {EventName::BossGameVictory, EventName::BossGameDefeat}; }

MAW_COMPONENT(DieAreaCtrl) { c.Base<BossAreaCtrl>(); }

}  // namespace classic
