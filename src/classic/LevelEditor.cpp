/*
 * Casts a ray through the pointer each frame and drops copies of a template where it hits. Start
 * creates the parent for the copies; Update handles undo, measures the distance to the last copy
 * and decides whether to call Place. lastObjects is the stack that Place pushes to and Undo pops
 * from.
 */
#include "classic/LevelEditor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Template.h"

namespace classic {

void LevelEditor::Start() { NewObj = engine::GameObject::Create("ObstRoot")->transform(); }

void LevelEditor::Update() {
  // Undo runs before the distance is measured, so that the measurement uses the copy now on top of
  // the stack.
  if (engine::Input::GetKeyDown(engine::KeyCode::Z)) Undo();
  if (!camera) return;
  engine::RaycastHit hit;
  bool hitSomething = engine::Physics::Raycast(camera->ScreenPointToRay(engine::Input::mousePosition()), hit);
  engine::GameObject* last = lastObjects.empty() ? nullptr : lastObjects.back().get();
  // With no copy to measure from, the distance counts as minDistance, so a held button may place
  // at once.
  curDistance = last && hitSomething
                    ? engine::Vector3::Distance(last->transform()->position(), {hit.point.x, -0.5f, hit.point.z})
                    : minDistance;
  if (!hitSomething) return;
  // A fresh press places at any distance; a held button waits for minDistance, so with 8 a point 5
  // away adds nothing.
  if (engine::Input::GetMouseButtonDown(1) || (engine::Input::GetMouseButton(1) && curDistance >= minDistance))
    Place(hit.point.x, hit.point.z);
}

void LevelEditor::Place(float x, float z) {
  if (!objects) return;
  engine::GameObject* go = engine::Object::Instantiate(*objects, {x, 0, z},
                                                       engine::Quaternion::Euler(0, engine::Random::Range(0.0f, 360.0f), 0),
                                                       NewObj.get());
  lastObjects.emplace_back(go);
}

// Entries whose object is already gone are dropped first, so one press takes back an existing
// copy: of A, B and a gone one, B is destroyed and A stays.
void LevelEditor::Undo() {
  while (!lastObjects.empty() && !lastObjects.back()) lastObjects.pop_back();
  if (lastObjects.empty()) return;
  engine::Object::Destroy(lastObjects.back().get());
  lastObjects.pop_back();
}

MAW_COMPONENT(LevelEditor) {
  c.Field("camera", &LevelEditor::camera)
      .Field("objects", &LevelEditor::objects)
      .Field("minDistance", &LevelEditor::minDistance)
      .Field("curDistance", &LevelEditor::curDistance)
      .Field("lastObjects", &LevelEditor::lastObjects)
      .Field("NewObj", &LevelEditor::NewObj);
}

}  // namespace classic
