#pragma once
#include "engine/core/Component.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Ref.h"

namespace City {

class PlayerBase;

// The swallow trigger under a hole's opening (child "Eat"): a victim falling in on the hole's own layer is
// counted once; a collider leaving it below the ground is deactivated and handed back to the hole.
class EatBaseCtrl : public engine::Component {
 public:
  engine::Ref<PlayerBase> playerCtrl;

  EatBaseCtrl() { DisableFrameHooks(); }
  virtual int AllowEatLayer() const = 0;
  virtual void SetAllowEatLayer(int layer) = 0;

 protected:
  void Awake() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
};

// A kind of swallow trigger: the layer it takes victims from is Self::kLayer.
template <class Self>
class EatKind : public EatBaseCtrl {
 public:
  int allowEatLayer = -1;
  int AllowEatLayer() const override { return allowEatLayer; }
  void SetAllowEatLayer(int layer) override { allowEatLayer = layer; }

 protected:
  void Awake() override {
    EatBaseCtrl::Awake();
    allowEatLayer = engine::LayerMask::NameToLayer(Self::kLayer);
  }
};

// The player's: victims on "Vicitm".
class PlayerEatCtrl : public EatKind<PlayerEatCtrl> {
 public:
  static constexpr const char* kLayer = "Vicitm";
};

// An AI hole's: victims on "AIVictim".
class AIPlayerEatCtrl : public EatKind<AIPlayerEatCtrl> {
 public:
  static constexpr const char* kLayer = "AIVictim";
};

}  // namespace City
