/*
 * Runs the boss from the stage's start to its one outcome. ResetData sets up figure, hit points
 * and position; a fire request starts the walk; hits lower the bar, and trigger areas report
 * progress. Victory and defeat are announced on the bus and come back to this object's own
 * handlers, which stop the walk and pick the animation. isStageOver is set before either event
 * goes out, so that a later hit or area contact can't announce a second outcome.
 */
#include "classic/BossCtrl.h"

#include <algorithm>

#include "classic/BusListeners.h"
#include "classic/Common.h"
#include "classic/PoolObstaclesCtrl2.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rendering/Animator.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Slider.h"
#include "foundation/EventMgr.h"
#include "foundation/EventName.h"
#include "foundation/GameLocalMgr.h"
#include "foundation/SoundMgr.h"
#include "foundation/SoundName.h"

namespace classic {

void BossCtrl::Awake() {
  SceneSingleton<BossCtrl>::Awake();
  // A duplicate leaves before it subscribes; otherwise two bosses would answer the same events.
  // OnDestroy makes the same test, so it removes only what was added.
  if (isDuplicate()) return;
  if (engine::Transform* bar = transform()->Find("Canvas/HpBar")) bossHpBar = bar->gameObject()->GetComponent<engine::Slider>();
  if (!bossHpBar) engine::Debug::LogWarning("BossCtrl: no slider at \"Canvas/HpBar\"");
  bossRigidbody = GetComponent<engine::Rigidbody>();
  stop = engine::Animator::StringToHash("stop");
  bossWalkHash = engine::Animator::StringToHash("velocity");
  die = engine::Animator::StringToHash("die");
  attack = engine::Animator::StringToHash("attack");
  ResetData();
  SetListening(true);
}

void BossCtrl::OnDestroy() {
  if (!isDuplicate()) SetListening(false);
}

void BossCtrl::SetListening(bool on) {
  SetBusListening<BossCtrl>(on, this,
                            {{EventName::BossGameStart, &BossCtrl::OnBossGameStart},
                             {EventName::ClickUIFire, &BossCtrl::OnClickUIFire},
                             {EventName::BullectAttackBoss, &BossCtrl::OnBullectAttackBoss},
                             {EventName::BossGameVictory, &BossCtrl::OnBossGameVictory},
                             {EventName::BossGameDefeat, &BossCtrl::OnBossGameDefeat}});
}

void BossCtrl::ResetData() {
  isVictory = false;
  isBossMove = false;
  isStageOver = false;
  const GameLocalMgr& save = GameLocalMgr::Instance();
  int saved = save.CurBoss();
  // An index outside 0-4 is replaced for this stage only; the save is not corrected here.
  if (saved < 0 || saved >= static_cast<int>(BossUtils::bossEnums.size())) {
    engine::Debug::LogWarning("BossCtrl: saved boss " + std::to_string(saved) + " is not one of the five; BOSS_1 comes");
    saved = 0;
  }
  current_ = BossUtils::bossEnums[static_cast<size_t>(saved)];
  // Cleared first, so that a missing child leaves no animator rather than the previous boss's.
  bossAnimator.reset();
  for (BossEnum b : BossUtils::bossEnums) {
    engine::Transform* child = transform()->Find(BossUtils::Name(b));
    if (!child) continue;
    child->gameObject()->SetActive(b == current_);
    if (b == current_) bossAnimator = child->gameObject()->GetComponent<engine::Animator>();
  }
  if (bossAnimator) bossAnimator->Rebind();
  float hp = static_cast<float>(Common::Instance().LevelExperience(save.OutLevel()));
  if (bossHpBar) {
    bossHpBar->SetMaxValue(hp);
    // With a target of 100 and 30 banked, the bar's maximum is 100 and it starts at 70.
    bossHpBar->SetValue(hp - save.GameOverScore());
  }
  SetVelocityZ(0);
  transform()->SetPositionAndRotation({0, 0, kStartZ}, engine::Quaternion::identity());
}

void BossCtrl::SetVelocityZ(float z) {
  if (bossRigidbody) bossRigidbody->SetVelocity({0, 0, z});
}

void BossCtrl::Update() {
  if (bossAnimator && bossRigidbody) bossAnimator->SetFloat(bossWalkHash, bossRigidbody->velocity().z);
  // underAttackCD counts down to 0 and limits the reaction, not the damage. A hit's flag is
  // consumed even while time is left: with 1 s to go, the hit is neither heard nor shown later.
  // Several hits between two updates give one reaction.
  underAttackCD = std::clamp(underAttackCD - engine::Time::deltaTime(), 0.0f, kHitReactionCooldown);
  if (!isUnderAttack) return;
  isUnderAttack = false;
  if (underAttackCD > 0) return;
  underAttackCD = kHitReactionCooldown;
  SoundMgr::Instance()->play_one_shot(SoundName::hitBoss, false);
  if (bossAnimator) bossAnimator->SetTrigger(stop);
}

void BossCtrl::OnTriggerEnter(engine::Collider* other) {
  // Areas are recognised by object name, so renaming one in the scene cuts its event off.
  const std::string& name = other->gameObject()->name();
  if (name == "FireArea") {
    EventMgr::Instance()->Emit(EventName::BullectAllFire);
  } else if (name == "DieArea" && !isStageOver) {
    isStageOver = true;
    EventMgr::Instance()->Emit(EventName::BossGameDefeat);
  }
}

void BossCtrl::OnBossGameStart(const std::string&, const std::any&) { ResetData(); }

void BossCtrl::OnClickUIFire(const std::string&, const std::any&) {
  // Later requests find the flag set; ResetData clears it for the next stage.
  if (isBossMove) return;
  isBossMove = true;
  SetVelocityZ(-kWalkSpeed);
}

void BossCtrl::OnBullectAttackBoss(const std::string&, const std::any& udata) {
  isUnderAttack = true;
  // The pointer form of any_cast gives null for another payload type, which becomes kind -1, and
  // GetObstaclesRow has no row for it. The hit reaction still comes, as its flag is already set.
  auto* const* shot = std::any_cast<PoolObstaclesCtrl2*>(&udata);
  int kind = shot && *shot ? (*shot)->EatArrIndex : -1;
  auto row = Common::Instance().GetObstaclesRow(kind);
  if (!row) {
    engine::Debug::LogWarning("bullectAttackBoss: no item kind " + std::to_string(kind) + "; no damage");
    return;
  }
  if (!bossHpBar) return;
  bossHpBar->SetValue(bossHpBar->value() - static_cast<float>(row->experience));
  // With 10 left, a hit worth 15 leaves nothing above 0 and decides the stage; after an outcome,
  // further hits only lower the bar.
  if (bossHpBar->value() > 0 || isVictory || isStageOver) return;
  isVictory = true;
  isStageOver = true;
  SoundMgr::Instance()->play_one_shot(SoundName::bossDie, false);
  EventMgr::Instance()->Emit(EventName::BossGameVictory, this);
}

void BossCtrl::OnBossGameVictory(const std::string&, const std::any&) {
  isStageOver = true;
  SetVelocityZ(0);
  if (bossAnimator) bossAnimator->SetTrigger(die);
  // Memory only: the level result saved after the wait writes the next boss with it.
  GameLocalMgr& save = GameLocalMgr::Instance();
  int next = save.CurBoss() + 1;
  // Saved 3 gives 4; saved 4 gives 5, past the last index, so the next boss is drawn at random.
  if (next >= static_cast<int>(BossUtils::bossEnums.size()))
    next = static_cast<int>(BossUtils::bossEnums[static_cast<size_t>(engine::Random::Range(0, 5))]);
  save.SetCurBoss(next);
}

void BossCtrl::OnBossGameDefeat(const std::string&, const std::any&) {
  isStageOver = true;
  SetVelocityZ(0);
  if (bossAnimator) bossAnimator->SetTrigger(attack);
}

MAW_COMPONENT(BossCtrl) {
  c.Field("bossHpBar", &BossCtrl::bossHpBar)
      .Field("bossAnimator", &BossCtrl::bossAnimator)
      .Field("bossRigidbody", &BossCtrl::bossRigidbody)
      .Field("isUnderAttack", &BossCtrl::isUnderAttack)
      .Field("underAttackCD", &BossCtrl::underAttackCD)
      .Field("isVictory", &BossCtrl::isVictory)
      .Field("isBossMove", &BossCtrl::isBossMove)
      .Field("isStageOver", &BossCtrl::isStageOver);
}

}  // namespace classic
