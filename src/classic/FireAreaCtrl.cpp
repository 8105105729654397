/*
 * Differs from DieAreaCtrl only in its off list, which holds BullectAllFire as well as the boss
 * game's victory and defeat.
 */
#include "classic/FireAreaCtrl.h"

#include "classic_ui/EventName.h"
#include "engine/scene/ComponentRegistry.h"

namespace classic {

std::vector<const char*> FireAreaCtrl::onEvents() const { return {EventName::BossGameStart}; }
std::vector<const char*> FireAreaCtrl::offEvents() const { return {EventName::BullectAllFire, EventName::BossGameVictory, EventName::BossGameDefeat}; }

MAW_COMPONENT(FireAreaCtrl) { c.Base<BossAreaCtrl>(); }

}  // namespace classic
