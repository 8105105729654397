#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/resources/Asset.h"

namespace engine {

enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

// Triangle mesh data, shared by renderers and mesh colliders. Changing it bumps version() so GPU buffers and
// collision shapes follow.
class Mesh : public Asset {
 public:
  const char* typeName() const override { return "Mesh"; }

  // Built-in shapes with the usual sizes: cube 1, sphere diameter 1, capsule and cylinder 2 high and 1 wide,
  // plane 10 x 10 on XZ, quad 1 x 1 on XY facing -Z. Shared: do not modify them, copy first.
  static std::shared_ptr<Mesh> Primitive(PrimitiveType type);
  static std::shared_ptr<Mesh> Create(PrimitiveType type);  // a fresh, modifiable copy

  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<Vector3>& normals() const { return normals_; }
  const std::vector<Vector2>& uv() const { return uv_; }
  const std::vector<Color>& colors() const { return colors_; }
  const std::vector<int>& triangles() const { return triangles_; }
  int vertexCount() const { return static_cast<int>(vertices_.size()); }

  void SetVertices(std::vector<Vector3> v);
  void SetNormals(std::vector<Vector3> n);
  void SetUVs(std::vector<Vector2> uv);
  void SetColors(std::vector<Color> c);
  // Indices into the vertices, three per triangle, clockwise seen from the front (left-handed). The one-argument
  // form makes a single sub-mesh; triangles() is every sub-mesh in order.
  void SetTriangles(std::vector<int> t);
  // Sub-meshes: one per material of the renderer. Growing the count adds empty ones.
  int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
  void SetSubMeshCount(int count);
  void SetTriangles(std::vector<int> t, int subMesh);
  std::vector<int> GetTriangles(int subMesh) const;
  struct SubMesh {
    int indexStart = 0;  // into triangles()
    int indexCount = 0;
  };
  SubMesh GetSubMesh(int subMesh) const;
  void Clear();
  void RecalculateNormals();
  void RecalculateBounds();
  const Bounds& bounds() const { return bounds_; }
  uint32_t version() const { return version_; }

 private:
  std::vector<Vector3> vertices_, normals_;
  std::vector<Vector2> uv_;
  std::vector<Color> colors_;
  std::vector<int> triangles_;
  std::vector<SubMesh> subMeshes_{SubMesh{}};
  Bounds bounds_;
  uint32_t version_ = 1;
};

}  // namespace engine
