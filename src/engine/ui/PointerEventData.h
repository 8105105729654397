#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class Canvas;
class Graphic;

// One element hit by a UI ray cast.
struct RaycastResult {
  Ref<GameObject> gameObject;
  Ref<Graphic> graphic;
  Ref<Canvas> canvas;       // the canvas whose draw batch holds the element
  Ref<Camera> eventCamera;  // null for screen overlay canvases
  Vector2 screenPosition;
  Vector3 worldPosition;
  float distance = 0.0f;  // from the camera (0 for overlay canvases)
  int sortingOrder = 0;
  int depth = 0;  // drawing position: higher is drawn later (on top)

  bool isValid() const { return gameObject.get() != nullptr; }
  void Clear() { *this = RaycastResult{}; }
};

// Base of everything an event handler receives.
class BaseEventData {
 public:
  virtual ~BaseEventData() = default;
  // Handlers mark an event used to tell later handlers (and callers) it was taken care of.
  bool used = false;
  void Use() { used = true; }
  void Reset() { used = false; }
  GameObject* selectedObject() const;
};

// State of one pointer (the mouse, or a touch) as the event system tracks it across frames.
class PointerEventData : public BaseEventData {
 public:
  enum class InputButton { Left = 0, Right = 1, Middle = 2 };

  int pointerId = 0;
  InputButton button = InputButton::Left;
  Vector2 position;       // pixels from the bottom-left
  Vector2 delta;          // movement since the last frame
  Vector2 pressPosition;  // where the press began
  Vector2 scrollDelta;
  float clickTime = 0.0f;  // unscaled time of the last press
  int clickCount = 0;
  bool eligibleForClick = false;
  bool useDragThreshold = true;
  bool dragging = false;

  Ref<GameObject> pointerEnter;     // the element the pointer is over (where enter was sent last)
  Ref<GameObject> pointerPress;     // the element that took the press (down handler or click handler)
  Ref<GameObject> lastPress;        // the previous pointerPress
  Ref<GameObject> rawPointerPress;  // the element hit at the press, handler or not
  Ref<GameObject> pointerDrag;      // the element receiving drag events
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  std::vector<Ref<GameObject>> hovered;  // pointerEnter and its ancestors that received enter

  Camera* enterEventCamera() const { return pointerCurrentRaycast.eventCamera.get(); }
  Camera* pressEventCamera() const { return pointerPressRaycast.eventCamera.get(); }
  bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
};

}  // namespace engine
