#pragma once

namespace engine {
class Canvas;
class GameObject;
}  // namespace engine

namespace classic {

// What the pointer is over: the first UI element of a canvas, or the first 3D object seen through a camera.
class MouseOverController {
 public:
  // Kept for scenes that set it; nothing reads it.
  static engine::GameObject* Canvas;

  // The first UI element of the canvas under the pointer, or none.
  static engine::GameObject* GetOverUI(engine::GameObject* canvas);
  // The first 3D object with a collider under the pointer, seen through the camera on cameraObject, or none.
  static engine::GameObject* GetOverGameObject(engine::GameObject* cameraObject);
};

}  // namespace classic
