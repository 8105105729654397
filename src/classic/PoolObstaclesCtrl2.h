#pragma once
#include <any>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Collider;
class Rigidbody;
class Transform;
}  // namespace engine

namespace classic {

class BulletFireCtrl;

// Added to a projectile the boss stage fires: the flight towards the launcher's tracking point along a curve
// that follows the moving target, and the hit. A new boss stage stops every flight in the air.
class PoolObstaclesCtrl2 : public engine::Component {
 public:
  engine::Ref<engine::Rigidbody> rigidbody;
  engine::Ref<engine::Transform> target;
  bool initialized = false;
  engine::Vector3 startPos;
  engine::Vector3 midPos;
  float percent = 0;
  float percentSpeed = 0;
  float speed = 30;
  // The kind this projectile was fired as: its hit takes that kind's score off the boss.
  int EatArrIndex = 0;

  // The launcher that fired it.
  engine::Ref<BulletFireCtrl> bulletFireCtrl_;
  BulletFireCtrl* bulletFireCtrl() const { return bulletFireCtrl_.get(); }

  // Starts the flight from here towards the controller's tracking point.
  void Init(BulletFireCtrl* bulletFireCtrl, int eatArrIndex);
  // The point at a fraction of the curve from a to b through the control point m.
  static engine::Vector3 Bezier(engine::Vector3 a, engine::Vector3 m, engine::Vector3 b, float p);

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void OnTriggerEnter(engine::Collider* other) override;

 private:
  void SetListening(bool on);
  void OnBossGameStart(const std::string& event_name, const std::any& udata);

  bool hit_ = false;
};

}  // namespace classic
