/*
 * Moves a walker with one endless path tween, which is created in Init, paused and resumed through
 * its handle, and killed when the walker is eaten. Init must run before the other movement calls
 * have a path to act on.
 */
#include "city/path/PathVictimBase.h"

#include "city/path/PathCtrl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/TransformTweens.h"

namespace City {

namespace {
constexpr float kResumeDelay = 0.3f;
}

void PathVictimBase::Init(engine::Vector3 pos, std::vector<engine::Vector3> path, float distance, PathCtrl* owner) {
  if (owner && owner->characters) transform()->SetParent(owner->characters.get(), true);
  transform()->SetPosition(pos);
  posArr = std::move(path);
  pathDistance = distance;
  pathCtrl = owner;
  // Comes last because the tween starts from the current position and reads the points and length
  // stored above.
  InitStartMove();
}

void PathVictimBase::InitStartMove() {
  if (speed <= 0) speed = 1;
  // The duration is for one loop: a length of 40 at speed 2 takes 20 seconds. The closing leg
  // leads back to the start position, so Restart shows no jump.
  tweener = engine::DOPath(transform(), posArr, pathDistance / speed, engine::PathType::Linear, engine::PathMode::Full3D)
                .SetOptions(true, engine::AxisConstraint::Y, engine::AxisConstraint::X)
                .SetLookAt(0.01f)
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1, engine::LoopType::Restart);
}

void PathVictimBase::PauseMove() { tweener.Pause(); }

void PathVictimBase::ResumeMove() {
  // A swallowed walker leaving a detector (its object inactive) has nothing left to resume.
  if (!gameObject()->activeInHierarchy()) return;
  StartCoroutine(ResumeLater());
}

engine::Coroutine PathVictimBase::ResumeLater() {
  co_await engine::WaitSeconds(kResumeDelay);
  if (rigidbody) {
    // Clears leftover motion of the body before the tween drives the transform again.
    rigidbody->SetVelocity({0, 0, 0});
    rigidbody->SetAngularVelocity({0, 0, 0});
  }
  tweener.Play();
}

void PathVictimBase::Kill() { tweener.Kill(); }

void PathVictimBase::BeEaten() {
  // Lets the path count one walker fewer, unless the path is already gone.
  if (pathCtrl) pathCtrl->SubCount();
  Kill();
}

MAW_COMPONENT_NAMED(PathVictimBase, "City.PathVictimBase") {
  c.Base<VictimBase>()
      .Field("index", &PathVictimBase::index)
      .Field("speed", &PathVictimBase::speed)
      .Field("posArr", &PathVictimBase::posArr)
      .Field("pathDistance", &PathVictimBase::pathDistance)
      .Field("pathCtrl", &PathVictimBase::pathCtrl);
}
MAW_COMPONENT_NAMED(CarCtrl, "City.CarCtrl") { c.Base<PathVictimBase>(); }
MAW_COMPONENT_NAMED(CharacterCtrl, "City.CharacterCtrl") { c.Base<PathVictimBase>(); }

}  // namespace City
