#pragma once
#include <any>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace classic {

// The boss stage on "BossRoot": turns the stage's outcome into the level result. After a victory it waits
// 2.5 s, passes the level and shows the result screen; a defeat is banked by the stage camera's swing.
class BossRootCtrl : public engine::Component {
 public:
  static constexpr float kVictoryWait = 2.5f;

  BossRootCtrl() { DisableFrameHooks(); }

  engine::Ref<engine::Transform> _player;
  engine::Ref<engine::Transform> _bulletRoot;
  engine::Ref<engine::Transform> _groundRoot;
  engine::Ref<engine::Transform> _camera;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void SetListening(bool on);
  void OnBossGameVictory(const std::string& event_name, const std::any& udata);
  void OnBossGameDefeat(const std::string& event_name, const std::any& udata);
  engine::Coroutine Victory();
};

}  // namespace classic
