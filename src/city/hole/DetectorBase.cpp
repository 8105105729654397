#include "city/hole/DetectorBase.h"

#include "city/hole/PlayerBase.h"
#include "city/path/PathVictimBase.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/ComponentRegistry.h"

namespace City {

namespace {
// The walker the hole could swallow, or null. Walkers carry their component beside their collider; looking up
// the parents of every prop in reach each physics step would cost more than everything else the hole does.
PathVictimBase* Swallowable(const DetectorBase& d, engine::Collider* other) {
  auto* walker = other->GetComponent<PathVictimBase>();
  PlayerBase* owner = d.Owner();
  return walker && owner && owner->BodySize() >= walker->BodySize() ? walker : nullptr;
}
}  // namespace

void DetectorBase::Awake() {
  detector = GetComponent<engine::SphereCollider>();
  engine::GameObject* parent = gameObject()->parentObject();
  SetOwner(parent ? parent->GetComponent<PlayerBase>() : nullptr);
}

void DetectorBase::OnTriggerStay(engine::Collider* other) {
  if (PathVictimBase* w = Swallowable(*this, other)) w->PauseMove();
}

void DetectorBase::OnTriggerExit(engine::Collider* other) {
  if (PathVictimBase* w = Swallowable(*this, other)) w->ResumeMove();
}

MAW_COMPONENT_NAMED(DetectorBase, "City.DetectorBase") { c.NoFactory().Field("detector", &DetectorBase::detector); }
MAW_COMPONENT_NAMED(PlayerDetectorCtrl, "City.PlayerDetectorCtrl") {
  c.Base<DetectorBase>().Field("PlayerBase", &PlayerDetectorCtrl::playerBase);
}
MAW_COMPONENT_NAMED(AIPlayerDetectorCtrl, "City.AIPlayerDetectorCtrl") {
  c.Base<DetectorBase>().Field("PlayerBase", &AIPlayerDetectorCtrl::playerBase);
}

}  // namespace City
