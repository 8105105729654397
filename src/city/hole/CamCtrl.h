#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace City {

class City_PlayerCtrl;

// On the player's camera: victims bigger than the hole that stand between the camera and the hole turn
// see-through, and opaque again once they are out of the way.
class CamCtrl : public engine::Component {
 public:
  engine::Ref<City_PlayerCtrl> playerCtrl;
  std::vector<engine::Ref<engine::GameObject>> preHit;
  std::vector<engine::Ref<engine::GameObject>> curHit;

 protected:
  void Awake() override;
  void Update() override;

 private:
  int hitMask_ = 0;
};

}  // namespace City
