/*
 * Forwards the static event system calls to the UiSystem, which holds the selection, the pointers
 * and the list of enabled event systems. Queries about the current system and selection use Find
 * and answer null or false when there is no UiSystem; ray casts, pointer queries and selection
 * changes go through Get.
 */
#include "engine/ui/EventSystem.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// Asked anew on each call, not stored in the event, so a handler sees the selection as it is now.
GameObject* BaseEventData::selectedObject() const { return EventSystem::currentSelectedGameObject(); }

EventSystem* EventSystem::current() {
  UiSystem* ui = UiSystem::Find();
  return ui ? ui->currentEventSystem() : nullptr;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) {
  return UiSystem::Get().pointers().IsPointerOverGameObject(pointerId);
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPosition) {
  return UiSystem::Get().RaycastAll(screenPosition);
}

GameObject* EventSystem::currentSelectedGameObject() {
  UiSystem* ui = UiSystem::Find();
  return ui ? ui->selectedGameObject() : nullptr;
}

void EventSystem::SetSelectedGameObject(GameObject* go) { UiSystem::Get().SetSelectedGameObject(go); }

bool EventSystem::alreadySelecting() {
  UiSystem* ui = UiSystem::Find();
  return ui && ui->alreadySelecting();
}

PointerEventData* EventSystem::pointerData(int pointerId) { return UiSystem::Get().pointers().data(pointerId); }

void EventSystem::OnEnable() { UiSystem::Get().AddEventSystem(this); }

void EventSystem::OnDisable() {
  // Uses Find because the UiSystem may already be gone when the component is disabled, and then
  // there is no list to leave.
  if (UiSystem* ui = UiSystem::Find()) ui->RemoveEventSystem(this);
}

MAW_COMPONENT(EventSystem) {
  c.Property("pixelDragThreshold", &EventSystem::pixelDragThreshold, &EventSystem::SetPixelDragThreshold)
      .Property("sendNavigationEvents", &EventSystem::sendNavigationEvents, &EventSystem::SetSendNavigationEvents);
}

}  // namespace engine
