/*
 * Turns a collider's description and scale into a Bullet shape, with a volume for boxes, spheres,
 * capsules and convex meshes. BuildShape picks the builder by kind; the scale is baked into
 * dimensions or vertices, so a new scale needs a new shape. Primitives are kept above a tiny
 * extent, while a mesh without usable data yields a result with no shape, which callers must check
 * for. A concave mesh also carries the arrays its shape reads, so they have to stay together.
 */
#include "engine/physics/detail/ShapeBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/physics/detail/BulletConvert.h"
#include "engine/rendering/Mesh.h"

namespace engine::physics_detail {

namespace {

constexpr float kMinExtent = 1e-4f;
constexpr float kMeshMargin = 0.005f;

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

BuiltShape Box(const ColliderShape& d, Vector3 scale) {
  BuiltShape out;
  Vector3 half = Abs(Vector3::Scale(d.size, scale)) * 0.5f;
  half = Vector3::Max(half, {kMinExtent, kMinExtent, kMinExtent});
  auto box = std::make_unique<btBoxShape>(ToBt(half));
  // The margin sits inside a box; keep it well inside small ones.
  float smallest = std::min({half.x, half.y, half.z});
  // Smallest half extents of 0.2 and up get the full 0.04; one of 0.1 gets 0.02.
  box->setMargin(std::min(0.04f, smallest * 0.2f));
  out.volume = 8.0f * half.x * half.y * half.z;
  out.shape = std::move(box);
  return out;
}

BuiltShape Sphere(const ColliderShape& d, Vector3 scale) {
  BuiltShape out;
  Vector3 s = Abs(scale);
  // A sphere stays round under uneven scale, so the largest axis counts: radius 0.5 at (1, 2, 3)
  // gives 1.5.
  float r = std::max(std::fabs(d.radius) * std::max({s.x, s.y, s.z}), kMinExtent);
  out.shape = std::make_unique<btSphereShape>(r);
  out.volume = 4.0f / 3.0f * Mathf::PI * r * r * r;
  return out;
}

BuiltShape Capsule(const ColliderShape& d, Vector3 scale) {
  BuiltShape out;
  Vector3 s = Abs(scale);
  int axis = std::clamp(d.direction, 0, 2);
  float radial = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
  float r = std::max(std::fabs(d.radius) * radial, kMinExtent);
  // The height includes both caps and cannot drop below them: radius 0.5 and height 0.5 give h 1
  // and cylinder 0, a plain sphere.
  float h = std::max(std::fabs(d.height) * s[axis], 2.0f * r);
  float cylinder = h - 2.0f * r;  // Bullet's height is the distance between the cap centres
  if (axis == 0)
    out.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
  else if (axis == 1)
    out.shape = std::make_unique<btCapsuleShape>(r, cylinder);
  else
    out.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
  out.volume = Mathf::PI * r * r * cylinder + 4.0f / 3.0f * Mathf::PI * r * r * r;
  return out;
}

BuiltShape ConvexMesh(const Mesh& mesh, Vector3 scale) {
  BuiltShape out;
  auto hull = std::make_unique<btConvexHullShape>();
  // Passing false puts off the bounds until every point is in; recalcLocalAabb then computes them
  // once.
  for (const Vector3& v : mesh.vertices()) hull->addPoint(ToBt(Vector3::Scale(v, scale)), false);
  hull->recalcLocalAabb();
  hull->optimizeConvexHull();
  hull->setMargin(kMeshMargin);
  btVector3 mn, mx;
  hull->getAabb(btTransform::getIdentity(), mn, mx);
  btVector3 size = mx - mn;
  // This is the volume of the bounding box, an upper estimate for the hull.
  out.volume = std::fabs(size.x() * size.y() * size.z());
  out.boundsInset = kMeshMargin;
  out.shape = std::move(hull);
  return out;
}

BuiltShape ConcaveMesh(const Mesh& mesh, Vector3 scale) {
  BuiltShape out;
  const auto& tris = mesh.triangles();
  const auto& verts = mesh.vertices();
  int count = static_cast<int>(verts.size());
  // A mirroring scale turns the winding over; swap it back so the front faces stay in front.
  bool mirrored = scale.x * scale.y * scale.z < 0.0f;
  out.indices.reserve(tris.size());
  // Leftover indices that make no full triangle are ignored: 7 indices give two triangles.
  for (size_t i = 0; i + 2 < tris.size(); i += 3) {
    int a = tris[i], b = tris[i + 1], c = tris[i + 2];
    // Bullet would read outside the vertex array through such an index.
    if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
    out.indices.push_back(a);
    out.indices.push_back(mirrored ? c : b);
    out.indices.push_back(mirrored ? b : c);
  }
  if (out.indices.empty()) return out;
  out.vertices.reserve(verts.size() * 3);
  for (const Vector3& v : verts) {
    Vector3 p = Vector3::Scale(v, scale);
    out.vertices.insert(out.vertices.end(), {p.x, p.y, p.z});
  }
  btIndexedMesh part;
  part.m_numTriangles = static_cast<int>(out.indices.size() / 3);
  // Bullet keeps these pointers instead of copying, so both arrays are filled before this point
  // and must not be resized or freed while the shape lives.
  part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(out.indices.data());
  part.m_triangleIndexStride = 3 * sizeof(int);
  part.m_numVertices = count;
  part.m_vertexBase = reinterpret_cast<const unsigned char*>(out.vertices.data());
  part.m_vertexStride = 3 * sizeof(btScalar);
  part.m_indexType = PHY_INTEGER;
  part.m_vertexType = PHY_FLOAT;
  out.meshInterface = std::make_unique<btTriangleIndexVertexArray>();
  out.meshInterface->addIndexedMesh(part, PHY_INTEGER);
  auto shape = std::make_unique<btBvhTriangleMeshShape>(out.meshInterface.get(), true, true);
  shape->setMargin(kMeshMargin);
  out.boundsInset = kMeshMargin;
  out.concave = true;
  out.shape = std::move(shape);
  return out;
}

}  // namespace

BuiltShape BuildShape(const ColliderShape& desc, Vector3 scale) {
  switch (desc.kind) {
    case ColliderShape::Kind::Box: return Box(desc, scale);
    case ColliderShape::Kind::Sphere: return Sphere(desc, scale);
    case ColliderShape::Kind::Capsule: return Capsule(desc, scale);
    case ColliderShape::Kind::Mesh:
      if (!desc.mesh || desc.mesh->vertices().empty()) return {};
      return desc.convex ? ConvexMesh(*desc.mesh, scale) : ConcaveMesh(*desc.mesh, scale);
  }
  return {};
}

}  // namespace engine::physics_detail
