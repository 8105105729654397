/*
 * Settles contests between the player's hole and the AI holes from a trigger-stay callback. Each
 * callback walks from the touched marker to the AI hole on its parent object, compares the two
 * size levels and the distance between the centres, then calls EatPlayer on the winner and
 * BePlayerEaten on the loser. Nothing happens outside a match.
 */
#include "city/hole/EatAICtrl.h"

#include <cstdlib>

#include "city/ai/AIPlayerCtrl.h"
#include "city/hole/City_PlayerCtrl.h"
#include "city_foundation/Common.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"

namespace City {

void EatAICtrl::Awake() {
  engine::GameObject* parent = gameObject()->parentObject();
  playerCtrl = parent ? parent->GetComponent<City_PlayerCtrl>() : nullptr;
}

void EatAICtrl::OnTriggerStay(engine::Collider* other) {
  if (!Common::Inst().isGame || !playerCtrl) return;
  auto* marker = other->GetComponent<EatPlayerCtrl>();
  if (!marker) return;
  engine::GameObject* owner = other->gameObject()->parentObject();
  auto* ai = owner ? owner->GetComponent<AIPlayerCtrl>() : nullptr;
  if (!ai) return;
  int own = playerCtrl->BodySize();
  if (ai->BodySize() == own) return;
  // Recorded before the range check, so these fields name the last AI hole of another level that
  // was touched, swallowed or not.
  eatPlayerCtrl = marker;
  aiCtrl = ai;
  distance = std::abs(ai->BodySize() - own);
  float apart = engine::Vector3::Distance(ai->transform()->position(), playerCtrl->transform()->position());
  // Levels 5 and 3 give a distance of 2: centres 2.0 apart pass, 2.1 do not.
  if (apart > static_cast<float>(distance)) return;
  if (ai->BodySize() < own) {
    playerCtrl->EatPlayer();
    ai->BePlayerEaten();
    // With the marker's collider off, later physics steps do not report the same AI hole again and
    // it scores once.
    other->SetEnabled(false);
  } else {
    playerCtrl->BePlayerEaten();
    ai->EatPlayer();
  }
}

MAW_COMPONENT_NAMED(EatAICtrl, "City.EatAICtrl") {
  c.Field("playerCtrl", &EatAICtrl::playerCtrl)
      .Field("aiCtrl", &EatAICtrl::aiCtrl)
      .Field("distance", &EatAICtrl::distance)
      .Field("eatPlayerCtrl", &EatAICtrl::eatPlayerCtrl);
}
MAW_COMPONENT_NAMED(EatPlayerCtrl, "City.EatPlayerCtrl") {}

}  // namespace City
