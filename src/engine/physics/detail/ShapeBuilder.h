#pragma once
// Private to the physics module: Bullet shapes from collider descriptions.
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/Collider.h"

namespace engine::physics_detail {

struct BuiltShape {
  std::unique_ptr<btCollisionShape> shape;  // null: nothing to collide with (a mesh without triangles)
  std::unique_ptr<btTriangleIndexVertexArray> meshInterface;
  std::vector<int> indices;
  std::vector<btScalar> vertices;
  float volume = 0.0f;    // for sharing a body's mass out
  bool concave = false;   // a triangle mesh: a surface, never part of a body's mass
  float boundsInset = 0;  // collision margin around the true surface, taken off bounds()
};

// Scale is the transform's lossy scale; the shape is built already scaled.
BuiltShape BuildShape(const ColliderShape& desc, Vector3 scale);

}  // namespace engine::physics_detail
