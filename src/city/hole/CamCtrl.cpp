#include "city/hole/CamCtrl.h"

#include <algorithm>

#include "city/hole/City_PlayerCtrl.h"
#include "city/path/VictimBase.h"
#include "city_foundation/RefList.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/ComponentRegistry.h"

namespace City {

void CamCtrl::Awake() {
  playerCtrl = GetComponentInParent<City_PlayerCtrl>();
  hitMask_ = engine::LayerMask::GetMask({"Vicitm", "Obstacle"});
}

void CamCtrl::Update() {
  if (!playerCtrl) return;
  engine::Vector3 from = transform()->position();
  engine::Vector3 to = playerCtrl->transform()->position();
  curHit.clear();
  for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(from, (to - from).normalized(),
                                                                   engine::Vector3::Distance(from, to), hitMask_)) {
    auto* victim = hit.collider ? hit.collider->GetComponentInParent<VictimBase>() : nullptr;
    if (victim) curHit.push_back(victim->gameObject());
  }
  for (auto& old : preHit) {
    if (!old || ContainsRef(curHit, old.get())) continue;
    if (auto* v = old->GetComponent<VictimBase>()) v->ResetFade();
  }
  preHit.clear();
  int level = playerCtrl->BodySize();
  for (auto& obj : curHit) {
    auto* v = obj ? obj->GetComponent<VictimBase>() : nullptr;
    // Strictly bigger: at level 3 a victim of size 3 stays opaque and one of size 4 fades.
    if (v && v->BodySize() > level) v->FadeNow();
    // Smaller victims are kept too, so one that faded before the hole outgrew it is still reset
    // when it leaves the ray.
    preHit.push_back(obj);
  }
}

MAW_COMPONENT_NAMED(CamCtrl, "City.CamCtrl") { c.Field("playerCtrl", &CamCtrl::playerCtrl); }

}  // namespace City
