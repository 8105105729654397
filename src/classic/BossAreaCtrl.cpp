#include "classic/BossAreaCtrl.h"

#include "classic_ui/EventMgr.h"
#include "classic_ui/EventName.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/ComponentRegistry.h"

namespace classic {

void BossAreaCtrl::Awake() {
  boxCollider = GetComponent<engine::BoxCollider>();
  if (!boxCollider) engine::Debug::LogWarning("'" + gameObject()->path() + "' has no box collider");
  SetListening(true);
}

void BossAreaCtrl::OnDestroy() { SetListening(false); }

void BossAreaCtrl::SetListening(bool on) {
  if (!on && !EventMgr::HasInstance()) return;
  EventMgr* bus = EventMgr::Instance();
  auto apply = [&](const char* name, void (BossAreaCtrl::*method)(const std::string&, const std::any&)) {
    if (on)
      bus->AddListener(name, event_handler(this, method));
    else
      bus->RemoveListener(name, event_handler(this, method));
  };
  for (const char* e : onEvents()) apply(e, &BossAreaCtrl::SwitchOn);
  for (const char* e : offEvents()) apply(e, &BossAreaCtrl::SwitchOff);
}

void BossAreaCtrl::SwitchOn(const std::string&, const std::any&) {
  if (boxCollider) boxCollider->SetEnabled(true);
}

void BossAreaCtrl::SwitchOff(const std::string&, const std::any&) {
  if (boxCollider) boxCollider->SetEnabled(false);
}

MAW_COMPONENT(BossAreaCtrl) { c.NoFactory().Field("boxCollider", &BossAreaCtrl::boxCollider); }

}  // namespace classic
