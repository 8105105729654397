#pragma once
#include <array>
#include <vector>

#include "engine/ui/PointerEventData.h"

namespace engine {

class UiSystem;

// Turns the engine's pointers into UI events, once per frame. Pointer 0 (the mouse, or the first touch) hovers:
// enter and exit follow it while no button is down too; other touches get enter and exit while down, and exit
// on release.
// Per frame and pointer: a press, then drags (when the pointer moved), then a release; a press and a release in
// the same frame make a click.
class PointerInput {
 public:
  static constexpr int kPointers = 3;

  explicit PointerInput(UiSystem& ui) : ui_(ui) {}

  void Process();
  // The state of a pointer (0 the primary one); null for ids out of range.
  PointerEventData* data(int pointerId);
  // The pointer is over an element that takes ray casts (-1: the primary pointer).
  bool IsPointerOverGameObject(int pointerId) const;
  // Forgets presses and drags without sending events.
  void Reset();

 private:
  void ProcessPointer(int id, bool down, bool held, bool up);
  void ProcessPress(PointerEventData& d, GameObject* over);
  void ProcessDrag(PointerEventData& d);
  void ProcessRelease(PointerEventData& d, GameObject* over);
  void HandleEnterExit(PointerEventData& d, GameObject* newEnter);
  void DeselectIfSelectionChanged(GameObject* over, BaseEventData& d);

  UiSystem& ui_;
  std::array<PointerEventData, kPointers> data_{};
  std::array<bool, kPointers> tracked_{};
  bool primarySeen_ = false;
  std::vector<RaycastResult> hits_;  // kept between frames for its room
};

}  // namespace engine
