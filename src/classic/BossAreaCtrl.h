#pragma once
#include <any>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class BoxCollider;
}

namespace classic {

// A trigger box of the boss lane: its collider is switched on by some events and off by others.
class BossAreaCtrl : public engine::Component {
 public:
  BossAreaCtrl() { DisableFrameHooks(); }

  engine::Ref<engine::BoxCollider> boxCollider;

 protected:
  void Awake() override;
  void OnDestroy() override;
  virtual std::vector<const char*> onEvents() const = 0;
  virtual std::vector<const char*> offEvents() const = 0;

 private:
  void SetListening(bool on);
  void SwitchOn(const std::string& event_name, const std::any& udata);
  void SwitchOff(const std::string& event_name, const std::any& udata);
};

}  // namespace classic
