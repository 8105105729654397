#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A capsule along one local axis; height includes both caps and is never less than the diameter.
class CapsuleCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);
  float height() const { return height_; }
  void SetHeight(float height);
  int direction() const { return direction_; }  // 0 X, 1 Y, 2 Z
  void SetDirection(int direction);
  ColliderShape shape() const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace engine
