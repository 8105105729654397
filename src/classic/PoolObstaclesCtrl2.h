#pragma once
#include <any>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

namespace classic {

// Added to a projectile the boss stage fires: the flight towards the boss along a curve. A new boss stage
// stops every flight in the air.
class PoolObstaclesCtrl2 : public engine::Component {
 public:
  PoolObstaclesCtrl2() { DisableFrameHooks(); }

  engine::Ref<engine::Rigidbody> rigidbody;
  engine::Ref<engine::Transform> target;
  bool initialized = false;
  engine::Vector3 startPos;
  engine::Vector3 midPos;
  float percent = 0;
  float percentSpeed = 0;
  float speed = 30;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnBossGameStart(const std::string& event_name, const std::any& udata);
};

}  // namespace classic
