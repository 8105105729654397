#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SphereCollider;
}

namespace City {

class PlayerBase;

// The path-victim detector of a hole (child "Detector"): a walker the hole could swallow stops while it stays
// inside and walks on 0.3 s after it has left.
class DetectorBase : public engine::Component {
 public:
  engine::Ref<engine::SphereCollider> detector;

  DetectorBase() { DisableFrameHooks(); }
  virtual PlayerBase* Owner() const = 0;
  virtual void SetOwner(PlayerBase* owner) = 0;

 protected:
  void Awake() override;
  void OnTriggerStay(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
};

// The kinds differ by name only: the player's and an AI hole's.
template <class Self>
class DetectorKind : public DetectorBase {
 public:
  engine::Ref<PlayerBase> playerBase;
  PlayerBase* Owner() const override { return playerBase.get(); }
  void SetOwner(PlayerBase* owner) override { playerBase = owner; }
};
class PlayerDetectorCtrl : public DetectorKind<PlayerDetectorCtrl> {};
class AIPlayerDetectorCtrl : public DetectorKind<AIPlayerDetectorCtrl> {};

}  // namespace City
