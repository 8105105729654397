#pragma once
#include <any>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace classic {

// The boss stage's launcher: shoots the run's swallowed items at the boss. A fire request shoots a burst of
// its kind; once the boss is in the fire area everything left goes, kind by kind. Every shot spends one item.
class BulletFireCtrl : public engine::Component {
 public:
  static constexpr float kFireSoundCooldown = 2;

  engine::Ref<engine::Transform> BulletTrackingArea;
  // Kind of the most recent shot.
  int BulletArrIndex = 0;
  bool isAllFire = false;
  int eatArrFireIndex = 0;
  int fireBulletCount = 10;
  int clickUIFireCount = 5;
  bool canPlaySound = true;
  float fireSoundCD = kFireSoundCooldown;

  // One shot of kind k: false (nothing fired) when no item of the kind is left.
  bool FireByBulletArrIndex(int k);
  // Up to count shots of kind k; how many left.
  int FireBurst(int k, int count);

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void SetListening(bool on);
  void AutoFire();
  void SoundCooldown();
  void OnBossGameStart(const std::string& event_name, const std::any& udata);
  void OnClickUIFire(const std::string& event_name, const std::any& udata);
  void OnBullectAllFire(const std::string& event_name, const std::any& udata);
  void OnBossGameVictory(const std::string& event_name, const std::any& udata);
};

}  // namespace classic
