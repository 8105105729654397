/*
 * Appends quads to a mesh as four vertices and two triangles each.
 */
#include "engine/ui/UiMesh.h"

namespace engine {

void UiMesh::AddQuad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color color) {
  const Vector2 pos[4] = {min, {min.x, max.y}, max, {max.x, min.y}};
  const Vector2 uv[4] = {uvMin, {uvMin.x, uvMax.y}, uvMax, {uvMax.x, uvMin.y}};
  AddQuad(pos, uv, color);
}

void UiMesh::AddQuad(const Vector2 pos[4], const Vector2 uv[4], Color color) {
  auto base = static_cast<uint32_t>(vertices.size());
  for (int i = 0; i < 4; ++i) vertices.push_back({{pos[i].x, pos[i].y, 0.0f}, color, uv[i]});
  // Indices count from the vertices already there: a second quad has base 4 and adds 4, 5, 6 and
  // 6, 7, 4.
  for (uint32_t i : {0u, 1u, 2u, 2u, 3u, 0u}) indices.push_back(base + i);
}

}  // namespace engine
