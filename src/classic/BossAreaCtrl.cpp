/*
 * Switches a box collider on and off in answer to bus events whose names the derived class
 * supplies. Awake looks the collider up and subscribes, OnDestroy unsubscribes, and both walk the
 * same two name lists through SetListening. The handlers ignore the payload.
 */
#include "classic/BossAreaCtrl.h"

#include "classic/BusListeners.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/ComponentRegistry.h"
#include "foundation/EventMgr.h"
#include "foundation/EventName.h"

namespace classic {

void BossAreaCtrl::Awake() {
  boxCollider = GetComponent<engine::BoxCollider>();
  if (!boxCollider) engine::Debug::LogWarning("'" + gameObject()->path() + "' has no box collider");
  SetListening(true);
}

void BossAreaCtrl::OnDestroy() { SetListening(false); }

void BossAreaCtrl::SetListening(bool on) {
  // The lists are asked for again at teardown, so they must return the same names then.
  for (const char* e : onEvents()) SetBusListening<BossAreaCtrl>(on, this, {{e, &BossAreaCtrl::SwitchOn}});
  for (const char* e : offEvents()) SetBusListening<BossAreaCtrl>(on, this, {{e, &BossAreaCtrl::SwitchOff}});
}

void BossAreaCtrl::SwitchOn(const std::string&, const std::any&) {
  if (boxCollider) boxCollider->SetEnabled(true);
}

void BossAreaCtrl::SwitchOff(const std::string&, const std::any&) {
  if (boxCollider) boxCollider->SetEnabled(false);
}

MAW_COMPONENT(BossAreaCtrl) { c.NoFactory().Field("boxCollider", &BossAreaCtrl::boxCollider); }

}  // namespace classic
