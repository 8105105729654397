#pragma once
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class RectTransform;

// Conversions between screen pixels (from the bottom-left) and UI rectangles. The camera is the one the
// element's canvas is seen through (Canvas::eventCamera(); null for screen overlay canvases, whose units are
// pixels times the scale factor in world space).
class RectTransformUtility {
 public:
  // The point of the rectangle's plane under the screen point, in the rectangle's local units; false when the
  // plane is edge-on or behind the camera.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* cam,
                                                 Vector2& localPoint);
  static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* cam,
                                                 Vector3& worldPoint);
  // True when the screen point falls inside the rectangle.
  static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint, const Camera* cam);
  // Screen pixels of a world point: through the camera, or x and y as they are without one.
  static Vector2 WorldToScreenPoint(const Camera* cam, Vector3 worldPoint);
};

}  // namespace engine
