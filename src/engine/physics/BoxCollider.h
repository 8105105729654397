#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  Vector3 size() const { return size_; }
  // Changeable at run time; takes effect before the next step or query.
  void SetSize(Vector3 size);
  ColliderShape shape() const override;

 private:
  Vector3 size_{1, 1, 1};
};

}  // namespace engine
