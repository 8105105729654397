#pragma once
#include <any>
#include <string>

#include "classic/BossEnum.h"
#include "engine/core/Ref.h"
#include "foundation/Singletons.h"

namespace engine {
class Animator;
class Collider;
class Rigidbody;
class Slider;
}  // namespace engine

namespace classic {

// The boss of the boss stage, on the lane's trigger "Boss". It waits at z 40 until the first fire request,
// then walks at 4 units/s towards the hole; its hit points are the level's target less the score banked by
// earlier boss runs, and every hit takes off the score of the projectile's kind. Falling is victory; reaching
// the die area is defeat. A stage's first outcome is final.
class BossCtrl : public SceneSingleton<BossCtrl> {
 public:
  static constexpr float kWalkSpeed = 4;
  static constexpr float kHitReactionCooldown = 3;
  static constexpr float kStartZ = 40;

  engine::Ref<engine::Slider> bossHpBar;
  engine::Ref<engine::Animator> bossAnimator;
  engine::Ref<engine::Rigidbody> bossRigidbody;
  bool isUnderAttack = false;
  float underAttackCD = 2;
  bool isVictory = false;
  bool isBossMove = false;
  // Victory or defeat has been decided in this stage.
  bool isStageOver = false;
  int stop = 0, bossWalkHash = 0, die = 0, attack = 0;

  // Back to the stage's start: the saved boss shown in its first pose, full hit points less the banked score,
  // standing at the start of the lane.
  void ResetData();
  // The boss shown now.
  BossEnum currentBoss() const { return current_; }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void OnTriggerEnter(engine::Collider* other) override;

 private:
  void SetListening(bool on);
  void SetVelocityZ(float z);
  void OnBossGameStart(const std::string& event_name, const std::any& udata);
  void OnClickUIFire(const std::string& event_name, const std::any& udata);
  void OnBullectAttackBoss(const std::string& event_name, const std::any& udata);
  void OnBossGameVictory(const std::string& event_name, const std::any& udata);
  void OnBossGameDefeat(const std::string& event_name, const std::any& udata);

  BossEnum current_ = BossEnum::BOSS_1;
};

}  // namespace classic
