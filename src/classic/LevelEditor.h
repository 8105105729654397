#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class Template;
class Transform;
}  // namespace engine

namespace classic {

// A layout authoring tool (scene "LevelEditor" of the desktop player): the right mouse button places the
// template where the pointer meets the ground, at a random turn, under "ObstRoot"; held, it keeps placing one
// every minDistance; Z takes back the last one placed (nothing when none is left).
class LevelEditor : public engine::Component {
 public:
  engine::Ref<engine::Camera> camera;
  std::shared_ptr<engine::Template> objects;
  float minDistance = 8;
  float curDistance = 0;
  std::vector<engine::Ref<engine::GameObject>> lastObjects;
  engine::Ref<engine::Transform> NewObj;

 protected:
  void Start() override;
  void Update() override;

 private:
  void Place(float x, float z);
  void Undo();
};

}  // namespace classic
