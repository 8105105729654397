#pragma once
// Private to the physics module: conversions between engine math and Bullet math.
#include <btBulletDynamicsCommon.h>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine::physics_detail {

// Components map one to one: both sides use the same quaternion algebra, so handedness needs no conversion.
inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform MakePose(Vector3 p, Quaternion q) { return btTransform(ToBt(q), ToBt(p)); }
// The identity basis as the identity quaternion would give it (ones and positive zeros), without working it out.
inline btTransform Offset(const btVector3& v) { return btTransform(btMatrix3x3::getIdentity(), v); }

inline bool SamePose(const btTransform& a, const btTransform& b) {
  if ((a.getOrigin() - b.getOrigin()).length2() > 1e-10f) return false;
  btScalar d = a.getRotation().dot(b.getRotation());
  return d > 0.999999f || d < -0.999999f;
}

}  // namespace engine::physics_detail
