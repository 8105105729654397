#pragma once
#include <memory>

#include "engine/core/Component.h"

namespace engine {
class Mesh;
}

namespace classic {

// A flat ring mesh on the XZ plane for the object's mesh filter (and mesh collider, if it has one). Inner
// vertex i and outer vertex segments + i sit at the angle -i x 360 / segments; each segment is two triangles.
class Ring : public engine::Component {
 public:
  float radius = 1;
  float innerRadius = 0.3f;
  int segments = 50;

  // Builds the mesh again with the current values (segments raised to at least 3).
  void Rebuild();

  // The ring's vertices and triangles, without a component.
  static std::shared_ptr<engine::Mesh> Build(float radius, float innerRadius, int segments);

 protected:
  void Awake() override;
  void Update() override;

 private:
  int builtSegments_ = 0;
};

}  // namespace classic
