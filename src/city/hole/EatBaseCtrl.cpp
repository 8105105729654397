/*
 * Turns trigger events under a hole into swallowed victims. Entering marks the victim, credits the
 * hole and then tells the victim; leaving below the ground switches the collider's object off and
 * hands the collider back to the hole. Without a parent PlayerBase the victims are still marked
 * and removed, but no hole is credited.
 */
#include "city/hole/EatBaseCtrl.h"

#include "city/hole/PlayerBase.h"
#include "city/path/VictimBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"

namespace City {

namespace {
constexpr float kBelowGround = -0.5f;
}

void EatBaseCtrl::Awake() {
  engine::GameObject* parent = gameObject()->parentObject();
  playerCtrl = parent ? parent->GetComponent<PlayerBase>() : nullptr;
}

void EatBaseCtrl::OnTriggerEnter(engine::Collider* other) {
  if (other->gameObject()->layer() != AllowEatLayer()) return;
  auto* victim = other->GetComponentInParent<VictimBase>();
  if (!victim || victim->IsSignEat()) return;
  // Set before the calls below: a victim with several colliders can enter more than once, and the
  // later entries stop at the check above.
  victim->SetIsSignEat(true);
  if (playerCtrl) playerCtrl->EatVictim(victim);
  victim->BeEaten();
}

void EatBaseCtrl::OnTriggerExit(engine::Collider* other) {
  // A collider also leaves when the hole moves away from it. At y = -0.4 it stays active, at -0.6
  // it is removed.
  if (other->transform()->position().y >= kBelowGround) return;
  other->gameObject()->SetActive(false);
  if (playerCtrl) playerCtrl->RemoveVictim(other);
}


MAW_COMPONENT_NAMED(EatBaseCtrl, "City.EatBaseCtrl") { c.NoFactory().Field("playerCtrl", &EatBaseCtrl::playerCtrl); }
MAW_COMPONENT_NAMED(PlayerEatCtrl, "City.PlayerEatCtrl") {
  c.Base<EatBaseCtrl>().Field("allowEatLayer", &PlayerEatCtrl::allowEatLayer);
}
MAW_COMPONENT_NAMED(AIPlayerEatCtrl, "City.AIPlayerEatCtrl") {
  c.Base<EatBaseCtrl>().Field("allowEatLayer", &AIPlayerEatCtrl::allowEatLayer);
}

}  // namespace City
