#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace City {

class AIPlayerCtrl;
class City_PlayerCtrl;
class EatPlayerCtrl;

// Hole against hole, on the player's "EatAI": while an AI hole's "EatPlayer" stays inside during a match and
// the levels differ, the bigger hole swallows the smaller one once their centres are within the level
// difference. Equal levels never swallow each other.
class EatAICtrl : public engine::Component {
 public:
  engine::Ref<City_PlayerCtrl> playerCtrl;
  engine::Ref<AIPlayerCtrl> aiCtrl;
  int distance = 0;
  engine::Ref<EatPlayerCtrl> eatPlayerCtrl;

  EatAICtrl() { DisableFrameHooks(); }

 protected:
  void Awake() override;
  void OnTriggerStay(engine::Collider* other) override;
};

// The marker on an AI hole's "EatPlayer" collider that the player's "EatAI" looks for.
class EatPlayerCtrl : public engine::Component {
 public:
  EatPlayerCtrl() { DisableFrameHooks(); }
};

}  // namespace City
