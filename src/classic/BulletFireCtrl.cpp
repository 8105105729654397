/*
 * Turns the per-kind item lists in Common into projectiles. Shots go through FireByBulletArrIndex,
 * which takes one item off a list and launches one projectile; a click fires a short burst at
 * once, while BullectAllFire sets a flag and Update then empties the lists over many frames.
 * BossGameStart must come before a new stage's volley, since it takes the volley back to kind 0.
 */
#include "classic/BulletFireCtrl.h"

#include <algorithm>

#include "classic/BusListeners.h"
#include "classic/Common.h"
#include "classic/FireInfo.h"
#include "classic/PathData.h"
#include "classic/PoolObstaclesCtrl2.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Template.h"
#include "foundation/EventMgr.h"
#include "foundation/EventName.h"
#include "foundation/SoundMgr.h"
#include "foundation/SoundName.h"
#include "resources/ABPageMgr.h"

namespace classic {

void BulletFireCtrl::Awake() {
  // The area is searched for from the parent, so the launcher and "Boss" must be siblings.
  engine::Transform* parent = transform()->parent();
  BulletTrackingArea = parent ? parent->Find("Boss/BulletTrackingArea") : nullptr;
  if (!BulletTrackingArea) engine::Debug::LogWarning("BulletFireCtrl: no \"Boss/BulletTrackingArea\" beside it");
  SetListening(true);
}

void BulletFireCtrl::OnDestroy() { SetListening(false); }

void BulletFireCtrl::SetListening(bool on) {
  SetBusListening<BulletFireCtrl>(on, this,
                                  {{EventName::BossGameStart, &BulletFireCtrl::OnBossGameStart},
                                   {EventName::ClickUIFire, &BulletFireCtrl::OnClickUIFire},
                                   {EventName::BullectAllFire, &BulletFireCtrl::OnBullectAllFire},
                                   {EventName::BossGameVictory, &BulletFireCtrl::OnBossGameVictory}});
}

bool BulletFireCtrl::FireByBulletArrIndex(int k) {
  if (k < 0 || k >= kObstacleKindCount) return false;
  auto& items = Common::Instance()._obstacleArr[static_cast<size_t>(k)];
  if (items.empty()) return false;
  // The item is spent before the template is loaded, so a missing template still costs it and the
  // call still returns true. The list therefore shrinks on every true, which lets a burst or
  // volley end.
  items.pop_back();
  // The first shot of a burst plays the sound; the others stay silent until SoundCooldown has run
  // out.
  if (canPlaySound) {
    canPlaySound = false;
    SoundMgr::Instance()->play_one_shot(SoundName::fire, false);
  }
  auto shot = ABPageMgr::Instance()->LoadABPageRes<engine::Template>("prefabs",
                                                                      PathData::GetObstacleResNameByEatArrIndex(k));
  if (shot) {
    engine::GameObject* go = engine::Object::Instantiate(*shot, transform());
    go->transform()->SetPosition(transform()->position());
    go->AddComponent<PoolObstaclesCtrl2>()->Init(this, k);
  } else {
    engine::Debug::LogError("BulletFireCtrl: no projectile template for kind " + std::to_string(k));
  }
  BulletArrIndex = k;
  // Sent after the list has shrunk, so a listener that counts items sees the new number.
  EventMgr::Instance()->Emit(EventName::updateEatShow);
  return true;
}

int BulletFireCtrl::FireBurst(int k, int count) {
  int fired = 0;
  while (fired < count && FireByBulletArrIndex(k)) ++fired;
  return fired;
}

void BulletFireCtrl::Update() {
  SoundCooldown();
  if (isAllFire) AutoFire();
}

// Handles one kind per frame. With 23 items and fireBulletCount 10, three frames fire 10, 10 and
// 3, and the next one moves on to the following kind.
void BulletFireCtrl::AutoFire() {
  if (eatArrFireIndex >= 0 && eatArrFireIndex < kObstacleKindCount) {
    // An empty kind costs one frame.
    if (Common::Instance()._obstacleArr[static_cast<size_t>(eatArrFireIndex)].empty())
      ++eatArrFireIndex;
    else
      FireBurst(eatArrFireIndex, fireBulletCount);
  }
  // Index 12 is past the last kind, so the volley ends; eatArrFireIndex stays there until
  // BossGameStart.
  if (eatArrFireIndex >= kObstacleKindCount) isAllFire = false;
}

void BulletFireCtrl::SoundCooldown() {
  // The countdown runs only after a sound has been played, and is set back to its full length once
  // it reaches 0.
  if (canPlaySound) return;
  fireSoundCD = std::clamp(fireSoundCD - engine::Time::deltaTime(), 0.0f, kFireSoundCooldown);
  if (fireSoundCD > 0) return;
  canPlaySound = true;
  fireSoundCD = kFireSoundCooldown;
}

void BulletFireCtrl::OnBossGameStart(const std::string&, const std::any&) {
  canPlaySound = true;
  fireSoundCD = kFireSoundCooldown;
  isAllFire = false;
  eatArrFireIndex = 0;
  fireBulletCount = 10;
}

void BulletFireCtrl::OnClickUIFire(const std::string&, const std::any& udata) {
  const auto* info = std::any_cast<FireInfo>(&udata);
  if (!info) {
    engine::Debug::LogWarning("clickUIFire: the payload is not a fire request");
    return;
  }
  // The payload is untyped: a kind outside the twelve is a sender's fault, not a shot.
  if (info->EatArrIndex < 0 || info->EatArrIndex >= kObstacleKindCount) {
    engine::Debug::LogWarning("clickUIFire: no item kind " + std::to_string(info->EatArrIndex) + "; ignored");
    return;
  }
  FireBurst(info->EatArrIndex, clickUIFireCount);
}

void BulletFireCtrl::OnBullectAllFire(const std::string&, const std::any&) { isAllFire = true; }
void BulletFireCtrl::OnBossGameVictory(const std::string&, const std::any&) { isAllFire = false; }

MAW_COMPONENT(BulletFireCtrl) {
  c.Field("BulletTrackingArea", &BulletFireCtrl::BulletTrackingArea)
      .Field("BulletArrIndex", &BulletFireCtrl::BulletArrIndex)
      .Field("isAllFire", &BulletFireCtrl::isAllFire)
      .Field("eatArrFireIndex", &BulletFireCtrl::eatArrFireIndex)
      .Field("fireBulletCount", &BulletFireCtrl::fireBulletCount)
      .Field("clickUIFireCount", &BulletFireCtrl::clickUIFireCount)
      .Field("canPlaySound", &BulletFireCtrl::canPlaySound)
      .Field("fireSoundCD", &BulletFireCtrl::fireSoundCD);
}

}  // namespace classic
