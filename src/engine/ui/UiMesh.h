#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct UiVertex {
  Vector3 position;  // in the element's local units (its RectTransform's space)
  Color color;
  Vector2 uv;  // texture coordinates 0..1 of the element's texture
};

// Triangles of one UI element, built headless by the element itself; the drawing back end uploads them.
struct UiMesh {
  std::vector<UiVertex> vertices;
  std::vector<uint32_t> indices;  // three per triangle, clockwise as a camera looking along +Z sees them

  void Clear() {
    vertices.clear();
    indices.clear();
  }
  // A quad from its lower-left and upper-right corners and UVs.
  void AddQuad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color color);
  // A quad from four corners in order (bottom-left, top-left, top-right, bottom-right) and their UVs.
  void AddQuad(const Vector2 pos[4], const Vector2 uv[4], Color color);
  int triangleCount() const { return static_cast<int>(indices.size() / 3); }
};

}  // namespace engine
