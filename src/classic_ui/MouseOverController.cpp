/*
 * Finds what lies under the pointer, in the UI or in the 3D scene. Both lookups take the component
 * they need from the object passed in and return null when the object, the component or a hit is
 * missing.
 */
#include "classic_ui/MouseOverController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/rendering/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace classic {

engine::GameObject* MouseOverController::Canvas = nullptr;

engine::GameObject* MouseOverController::GetOverUI(engine::GameObject* canvas) {
  engine::Canvas* c = canvas ? canvas->GetComponent<engine::Canvas>() : nullptr;
  if (!c) return nullptr;
  engine::Vector3 p = engine::Input::mousePosition();
  // The raycast is not limited to one canvas, so hits on others are passed over, even when they
  // come earlier in the results.
  for (const engine::RaycastResult& r : engine::EventSystem::RaycastAll({p.x, p.y}))
    if (r.canvas.get() == c) return r.gameObject.get();
  return nullptr;
}

engine::GameObject* MouseOverController::GetOverGameObject(engine::GameObject* cameraObject) {
  engine::Camera* camera = cameraObject ? cameraObject->GetComponent<engine::Camera>() : nullptr;
  if (!camera) return nullptr;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(camera->ScreenPointToRay(engine::Input::mousePosition()), hit)) return nullptr;
  return hit.collider ? hit.collider->gameObject() : nullptr;
}

}  // namespace classic
