#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

// The scene's handle on UI input. The UI system sends pointer events whether or not a scene has one; the
// component holds the settings (drag threshold) and the usual static entry points.
class EventSystem : public Component {
 public:
  static constexpr int kDefaultDragThreshold = 10;

  EventSystem() { DisableFrameHooks(); }

  // The first enabled event system, or null.
  static EventSystem* current();

  // Pixels the pointer must move from the press before a drag begins.
  int pixelDragThreshold() const { return dragThreshold_; }
  void SetPixelDragThreshold(int px) { dragThreshold_ = px < 0 ? 0 : px; }
  bool sendNavigationEvents() const { return sendNavigationEvents_; }
  void SetSendNavigationEvents(bool v) { sendNavigationEvents_ = v; }

  // The pointer (-1: the primary one) is over an element that takes ray casts, as of this frame's input.
  static bool IsPointerOverGameObject(int pointerId = -1);
  // Every element under the screen point that takes ray casts, topmost first.
  static std::vector<RaycastResult> RaycastAll(Vector2 screenPosition);
  static GameObject* currentSelectedGameObject();
  static void SetSelectedGameObject(GameObject* go);
  static bool alreadySelecting();
  // What the event system knows of a pointer (0 the primary one); null for unknown ids.
  static PointerEventData* pointerData(int pointerId);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  int dragThreshold_ = kDefaultDragThreshold;
  bool sendNavigationEvents_ = true;
};

}  // namespace engine
