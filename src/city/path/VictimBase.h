#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

namespace City {

// Everything a hole can swallow: props, houses and walkers. A victim stands on the layer "Obstacle" with a
// kinematic body; its size level comes from the victim table row at its Id. An optional child "RigPos" is its
// centre of mass.
class VictimBase : public engine::Component {
 public:
  bool isSignEat = false;
  engine::Ref<engine::Rigidbody> rigidbody;
  engine::Ref<engine::Transform> rigPos;
  int bodySize = 0;

  // Row position of the victim's kind in the victim table.
  virtual int Id() const = 0;
  virtual void SetId(int id) = 0;
  virtual bool IsSignEat() const { return isSignEat; }
  virtual void SetIsSignEat(bool v) { isSignEat = v; }
  virtual int BodySize() const { return bodySize; }
  virtual void BeEaten() {}
  // See-through while it stands between the camera and a smaller player hole, and back.
  virtual void FadeNow() {}
  virtual void ResetFade() {}

 protected:
  void Awake() override;
};

// A prop.
class Victim : public VictimBase {
 public:
  int id = 0;

  Victim() { DisableFrameHooks(); }
  int Id() const override { return id; }
  void SetId(int v) override { id = v; }
};

}  // namespace City
