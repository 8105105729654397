#pragma once
#include <cmath>

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

// Points p with Dot(normal, p) + distance == 0; the normal side is the positive side.
struct Plane {
  Vector3 normal{0, 1, 0};
  float distance = 0.0f;

  Plane() = default;
  Plane(Vector3 n, float d) : normal(n), distance(d) {}
  Plane(Vector3 n, Vector3 point) : normal(n.normalized()), distance(-Vector3::Dot(n.normalized(), point)) {}

  float GetDistanceToPoint(Vector3 p) const { return Vector3::Dot(normal, p) + distance; }
  bool GetSide(Vector3 p) const { return GetDistanceToPoint(p) > 0.0f; }
  // Distance along the ray to the plane; false when parallel or behind.
  bool Raycast(const Ray& ray, float& enter) const {
    float vdot = Vector3::Dot(ray.direction, normal);
    float ndot = -Vector3::Dot(ray.origin, normal) - distance;
    if (std::fabs(vdot) < 1e-7f) {
      enter = 0.0f;
      return false;
    }
    enter = ndot / vdot;
    return enter > 0.0f;
  }
};

}  // namespace engine
