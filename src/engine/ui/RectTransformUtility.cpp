/*
 * Casts a screen point onto the plane of a UI rectangle and carries the hit into the rectangle's
 * local space. The tests are layered: containment asks for the local point, which asks for the
 * world point, and a failed plane cast comes back as false through both. No state is kept between
 * calls.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/rendering/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 sp, const Camera* cam,
                                                              Vector3& world) {
  world = Vector3::zero();
  if (!rect) return false;
  Vector3 normal = rect->rotation() * Vector3::back();
  Vector3 onPlane = rect->position();
  Vector3 origin, dir;
  if (cam) {
    Ray ray = cam->ScreenPointToRay({sp.x, sp.y, 0.0f});
    origin = ray.origin;
    dir = ray.direction;
  } else {
    // Overlay canvases live in pixel space: look straight along +Z through the pixel.
    origin = {sp.x, sp.y, 0.0f};
    dir = Vector3::forward();
  }
  float denom = Vector3::Dot(dir, normal);
  // Here the ray runs nearly parallel to the plane, and dividing by denom would give a huge or
  // infinite distance.
  if (std::fabs(denom) < 1e-7f) return false;
  float t = Vector3::Dot(onPlane - origin, normal) / denom;
  // Without a camera the ray starts at z = 0, which is no eye position, so a rectangle at z = -5
  // gives t = -5 and must still be hit.
  if (cam && t < 0.0f) return false;
  world = origin + dir * t;
  return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 sp, const Camera* cam,
                                                              Vector2& local) {
  local = Vector2::zero();
  Vector3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, sp, cam, world)) return false;
  Vector3 l = rect->InverseTransformPoint(world);
  local = {l.x, l.y};
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 sp, const Camera* cam) {
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, sp, cam, local)) return false;
  return rect->rect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* cam, Vector3 worldPoint) {
  if (!cam) return {worldPoint.x, worldPoint.y};
  Vector3 s = cam->WorldToScreenPoint(worldPoint);
  return {s.x, s.y};
}

}  // namespace engine
