/*
 * Flies a projectile along a quadratic curve to a moving target and announces the hit on the boss.
 * Init has to come after Awake, because Awake clears initialized and fetches the rigidbody that
 * Init changes. From then on Update works out each position afresh from the start point, the fixed
 * control point and the target's current place. BossGameStart clears initialized, so Update stops
 * steering until another Init, while OnTriggerEnter does not depend on that flag.
 */
#include "classic/PoolObstaclesCtrl2.h"

#include "classic/BulletFireCtrl.h"
#include "classic/BusListeners.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Template.h"
#include "foundation/EventMgr.h"
#include "foundation/EventName.h"
#include "resources/ABPageMgr.h"

namespace classic {

void PoolObstaclesCtrl2::Awake() {
  initialized = false;
  rigidbody = GetComponent<engine::Rigidbody>();
  SetListening(true);
}

void PoolObstaclesCtrl2::OnDestroy() { SetListening(false); }

void PoolObstaclesCtrl2::SetListening(bool on) {
  // The same list serves to subscribe and to unsubscribe. OnDestroy has to pass false, since the
  // handlers are registered with this object's pointer.
  SetBusListening<PoolObstaclesCtrl2>(on, this, {{EventName::BossGameStart, &PoolObstaclesCtrl2::OnBossGameStart}});
}

void PoolObstaclesCtrl2::OnBossGameStart(const std::string&, const std::any&) { initialized = false; }

engine::Vector3 PoolObstaclesCtrl2::Bezier(engine::Vector3 a, engine::Vector3 m, engine::Vector3 b, float p) {
  // With a = 0, m = 10, b = 4 and p = 0.5 the inner steps give 5 and 7, and the outer one gives 6.
  // p = 0 is exactly a and p = 1 is b; m only pulls the curve and is not passed through.
  return engine::Vector3::Lerp(engine::Vector3::Lerp(a, m, p), engine::Vector3::Lerp(m, b, p), p);
}

void PoolObstaclesCtrl2::Init(BulletFireCtrl* ctrl, int eatArrIndex) {
  bulletFireCtrl_ = ctrl;
  EatArrIndex = eatArrIndex;
  target = ctrl ? ctrl->BulletTrackingArea.get() : nullptr;
  startPos = transform()->position();
  float x = engine::Random::Range(-5.0f, 5.0f);
  float y = engine::Random::Range(6.0f, 10.5f);
  float z = engine::Random::Range(-3.0f, 3.0f);
  // Picked once per flight: the control point lies 6 to 10.5 above the start and a little to the
  // side, so each shot rises in its own arc.
  midPos = startPos + engine::Vector3{x, y, z};
  percent = 0;
  // percentSpeed is the share of the curve covered per second, taken from the straight distance at
  // launch: speed 30 over 60 units gives 0.5, a flight of two seconds. The duration stays the same
  // if the target moves later.
  float distance = target ? engine::Vector3::Distance(startPos, target->position()) : 0;
  // Fired from the target itself, the flight is over at once.
  percentSpeed = distance > 1e-4f ? speed / distance : 1e9f;
  if (rigidbody) rigidbody->SetUseGravity(false);
  initialized = static_cast<bool>(target);
  if (!target) engine::Debug::LogWarning("PoolObstaclesCtrl2: no target to fly at");
}

void PoolObstaclesCtrl2::Update() {
  if (!initialized || !target) return;
  engine::Vector3 aim = target->position();
  engine::Vector3 along = aim - startPos;
  // The projectile's up axis points along the straight line from start to target, not along the
  // curve. A zero vector has no direction, so the old rotation stays.
  if (along.sqrMagnitude() > 0) transform()->SetRotation(engine::Quaternion::FromToRotation(engine::Vector3::up(), along));
  // Capped at 1, after which the projectile stays on the target until a trigger contact ends it.
  percent = std::min(percent + percentSpeed * engine::Time::deltaTime(), 1.0f);
  engine::Vector3 p = Bezier(startPos, midPos, aim, percent);
  if (rigidbody) {
    // Velocity left over from physics would add to the computed position, so it is cleared every
    // frame.
    rigidbody->SetVelocity({0, 0, 0});
    rigidbody->SetPosition(p);
  } else {
    transform()->SetPosition(p);
  }
}

void PoolObstaclesCtrl2::OnTriggerEnter(engine::Collider* other) {
  // hit_ lets one projectile report a single hit even if more trigger contacts arrive.
  if (hit_ || other->gameObject()->name() != "Boss") return;
  hit_ = true;
  engine::Transform* parent = bulletFireCtrl_ ? bulletFireCtrl_->transform() : nullptr;
  if (auto boom = ABPageMgr::Instance()->LoadABPageRes<engine::Template>("prefabs", "Boom")) {
    // The effect hangs under the launcher, not the projectile, so it is not destroyed along with
    // it.
    engine::GameObject* fx = engine::Object::Instantiate(*boom, parent);
    fx->transform()->SetPositionAndRotation(transform()->position(), transform()->localRotation());
  }
  engine::Object::Destroy(gameObject());
  EventMgr::Instance()->Emit(EventName::BullectAttackBoss, this);
}

MAW_COMPONENT(PoolObstaclesCtrl2) {
  c.Field("target", &PoolObstaclesCtrl2::target)
      .Field("initialized", &PoolObstaclesCtrl2::initialized)
      .Field("startPos", &PoolObstaclesCtrl2::startPos)
      .Field("midPos", &PoolObstaclesCtrl2::midPos)
      .Field("percent", &PoolObstaclesCtrl2::percent)
      .Field("percentSpeed", &PoolObstaclesCtrl2::percentSpeed)
      .Field("speed", &PoolObstaclesCtrl2::speed)
      .Field("EatArrIndex", &PoolObstaclesCtrl2::EatArrIndex)
      .Field("bulletFireCtrl", &PoolObstaclesCtrl2::bulletFireCtrl_);
}

}  // namespace classic
