/*
 * Follows projectiles from flight to their end: the hit effect's lifetime, the contact that uses a
 * shot up, the curved flight to a moving target, and the stop at a new boss stage. The flight
 * tests work through Init, which ties a shot to its launcher and the launcher's target, after
 * which world steps move it. The stop arrives through the event bus instead.
 */
#include <gtest/gtest.h>

#include "ClassicFixture.h"
#include "classic/BoomCtrl.h"
#include "classic/BulletFireCtrl.h"
#include "classic/PoolObstaclesBase.h"
#include "classic/PoolObstaclesCtrl2.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "foundation/EventMgr.h"
#include "foundation/EventName.h"

namespace classic_test {
namespace {

TEST_F(ClassicTest, TheHitEffectRemovesItselfAfterOneSecond) {
  auto* go = engine::GameObject::Create("Boom");
  go->AddComponent<classic::BoomCtrl>();
  // The Ref turns false once the object is destroyed, which the raw pointer could not show.
  engine::Ref<engine::GameObject> boom = go;
  world.advance(0.9);
  EXPECT_TRUE(boom);
  world.advance(0.2);
  EXPECT_FALSE(boom);
}

// A projectile dropped on a block: used up when the block is the boss, kept otherwise.
TEST_F(ClassicTest, AProjectileIsUsedUpByTouchingTheBossOnly) {
  for (const char* target : {"Boss", "Ground"}) {
    SCOPED_TRACE(target);
    // Otherwise the boss message of the first pass would still be found in the ground pass.
    world.logs().Clear();
    auto* block = engine::GameObject::Create(target);
    block->AddComponent<engine::BoxCollider>()->SetSize({10, 1, 10});
    auto* shot = engine::GameObject::Create("Pool_Bullet");
    // The block's top is at 0.5 and the shot's half height is 0.2, so it falls 0.8 units and would
    // rest with its centre near 0.7, under the 1.0 tested below.
    shot->transform()->SetPosition({0, 1.5f, 0});
    shot->AddComponent<engine::Rigidbody>();
    shot->AddComponent<engine::BoxCollider>()->SetSize({0.4f, 0.4f, 1});
    shot->AddComponent<classic::PoolObstaclesBase>();
    engine::Ref<engine::GameObject> alive = shot;
    world.advance(1.0);
    bool boss = std::string(target) == "Boss";
    EXPECT_EQ(static_cast<bool>(alive), !boss);
    EXPECT_EQ(world.logs().Contains("碰到了:Boss"), boss);
    if (alive) {
      EXPECT_LT(alive->transform()->position().y, 1.0f);  // it did land on the block
    }
    engine::Object::DestroyImmediate(block);
    if (alive) engine::Object::DestroyImmediate(alive.get());
  }
}

TEST_F(ClassicTest, AProjectileFollowsItsMovingTargetAndLandsOnItAfterAboutASecond) {
  auto* launcherGo = engine::GameObject::Create("Launcher");
  auto* launcher = launcherGo->AddComponent<classic::BulletFireCtrl>();
  auto* target = engine::GameObject::Create("BulletTrackingArea");
  target->transform()->SetPosition({0, 2, 30});
  launcher->BulletTrackingArea = target->transform();
  auto* shot = engine::GameObject::Create("Pool_AK");
  shot->transform()->SetParent(launcherGo->transform());
  shot->AddComponent<engine::Rigidbody>();
  auto* flight = shot->AddComponent<classic::PoolObstaclesCtrl2>();
  flight->Init(launcher, 11);
  EXPECT_FALSE(flight->rigidbody->useGravity());
  // The distance is about 30.07, so the rate is about 0.998 per second and the flight lasts about
  // one second. The target's approach does not shorten it.
  EXPECT_NEAR(flight->percentSpeed, 30.0f / engine::Vector3::Distance({0, 0, 0}, {0, 2, 30}), 1e-5f);
  EXPECT_GE(flight->midPos.y, 6);
  EXPECT_LE(flight->midPos.y, 10.5f);
  // The target walks towards the shot; the curve follows it.
  double t = 0;
  // The two-second limit ends the loop if the flight never completes; the time check below then
  // fails.
  while (flight->percent < 1 && t < 2) {
    target->transform()->SetPosition(target->transform()->position() + engine::Vector3{0, 0, -4 * static_cast<float>(world.frameTime())});
    world.step();
    t += world.frameTime();
  }
  EXPECT_NEAR(t, 1.0, 0.05);
  // One more step with the target at rest, so the shot is compared with the place the target
  // finally stopped.
  world.step();
  engine::Vector3 d = shot->transform()->position() - target->transform()->position();
  EXPECT_LT(d.magnitude(), 0.01f);
  EXPECT_EQ(flight->EatArrIndex, 11);
  EXPECT_EQ(flight->bulletFireCtrl(), launcher);
}

TEST_F(ClassicTest, ANewBossStageStopsProjectilesInFlight) {
  auto* go = engine::GameObject::Create("Pool_AK");
  go->AddComponent<engine::Rigidbody>();
  auto* flight = go->AddComponent<classic::PoolObstaclesCtrl2>();
  EXPECT_TRUE(flight->rigidbody);
  EXPECT_EQ(flight->speed, 30);
  // Set by hand in place of Init, since only the reaction to the event matters here. The flag is
  // read right after Emit, so the handler must run within that call.
  flight->initialized = true;
  classic::EventMgr::Instance()->Emit(classic::EventName::BossGameStart);
  EXPECT_FALSE(flight->initialized);
  // Destroying the last listener must remove the event's whole entry from the bus, not just leave
  // an empty one.
  engine::Object::DestroyImmediate(go);
  EXPECT_EQ(classic::EventMgr::Instance()->dic.count(classic::EventName::BossGameStart), 0u);
}

}  // namespace
}  // namespace classic_test
