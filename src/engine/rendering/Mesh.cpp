/*
 * Stores vertex arrays and one index list cut into submesh ranges, and generates the primitive
 * shapes. The ranges lie back to back in triangles_, so resizing one shifts the start of those
 * after it. Each edit raises the version. Shapes are gathered in a Builder, which hands its arrays
 * to the ordinary mesh setters; Create() returns a new mesh each time, while Primitive() returns a
 * shared one. Triangles wind clockwise seen from the front.
 */
#include "engine/rendering/Mesh.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace engine {

void Mesh::SetVertices(std::vector<Vector3> v) {
  vertices_ = std::move(v);
  // Also raises the version, so it is not raised here.
  RecalculateBounds();
}
void Mesh::SetNormals(std::vector<Vector3> n) {
  normals_ = std::move(n);
  ++version_;
}
void Mesh::SetUVs(std::vector<Vector2> uv) {
  uv_ = std::move(uv);
  ++version_;
}
void Mesh::SetColors(std::vector<Color> c) {
  colors_ = std::move(c);
  ++version_;
}
void Mesh::SetTriangles(std::vector<int> t) {
  triangles_ = std::move(t);
  // Replacing the whole list drops any earlier split and leaves a single submesh.
  subMeshes_.assign(1, SubMesh{0, static_cast<int>(triangles_.size())});
  ++version_;
}

void Mesh::SetSubMeshCount(int count) {
  count = std::max(count, 1);
  if (count < subMeshCount()) {
    // Cuts the indices at the end of the last kept range. With ranges {0, 6} and {6, 3}, a count
    // of 1 leaves 6 indices.
    triangles_.resize(static_cast<size_t>(subMeshes_[static_cast<size_t>(count - 1)].indexStart +
                                          subMeshes_[static_cast<size_t>(count - 1)].indexCount));
  }
  int end = static_cast<int>(triangles_.size());
  // Added submeshes start empty at the end of the list, which keeps the ranges contiguous.
  subMeshes_.resize(static_cast<size_t>(count), SubMesh{end, 0});
  ++version_;
}

void Mesh::SetTriangles(std::vector<int> t, int subMesh) {
  if (subMesh < 0) return;
  // Any submeshes skipped over on the way to this one are created empty.
  if (subMesh >= subMeshCount()) SetSubMeshCount(subMesh + 1);
  SubMesh& s = subMeshes_[static_cast<size_t>(subMesh)];
  auto first = triangles_.begin() + s.indexStart;
  triangles_.erase(first, first + s.indexCount);
  // begin() is taken again because the erase invalidated the earlier iterator.
  triangles_.insert(triangles_.begin() + s.indexStart, t.begin(), t.end());
  // Must be computed before indexCount is overwritten. With ranges {0, 6} and {6, 3}, giving
  // submesh 0 twelve indices makes this 6 and moves the second start to 12.
  int delta = static_cast<int>(t.size()) - s.indexCount;
  s.indexCount = static_cast<int>(t.size());
  for (size_t i = static_cast<size_t>(subMesh) + 1; i < subMeshes_.size(); ++i) subMeshes_[i].indexStart += delta;
  ++version_;
}

std::vector<int> Mesh::GetTriangles(int subMesh) const {
  if (subMesh < 0 || subMesh >= subMeshCount()) return {};
  const SubMesh& s = subMeshes_[static_cast<size_t>(subMesh)];
  return {triangles_.begin() + s.indexStart, triangles_.begin() + s.indexStart + s.indexCount};
}

Mesh::SubMesh Mesh::GetSubMesh(int subMesh) const {
  if (subMesh < 0 || subMesh >= subMeshCount()) return {};
  return subMeshes_[static_cast<size_t>(subMesh)];
}

void Mesh::Clear() {
  vertices_.clear();
  normals_.clear();
  uv_.clear();
  colors_.clear();
  triangles_.clear();
  // One empty submesh remains, so submesh 0 still exists after clearing.
  subMeshes_.assign(1, SubMesh{});
  bounds_ = {};
  ++version_;
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = {};
  } else {
    // Starting from a real vertex instead of zero keeps the origin out of the box when the mesh
    // lies away from it.
    Vector3 mn = vertices_[0], mx = vertices_[0];
    for (const Vector3& v : vertices_) {
      mn = Vector3::Min(mn, v);
      mx = Vector3::Max(mx, v);
    }
    bounds_.SetMinMax(mn, mx);
  }
  ++version_;
}

void Mesh::RecalculateNormals() {
  normals_.assign(vertices_.size(), Vector3::zero());
  // The i + 2 test ignores one or two leftover indices at the end.
  for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
    auto a = static_cast<size_t>(triangles_[i]), b = static_cast<size_t>(triangles_[i + 1]),
         c = static_cast<size_t>(triangles_[i + 2]);
    // Skips triangles that point past the vertices; a negative index becomes a huge unsigned value
    // and is caught too.
    if (a >= vertices_.size() || b >= vertices_.size() || c >= vertices_.size()) continue;
    // Clockwise winding is the front in a left-handed system.
    Vector3 n = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
    // The cross product is not normalised, so its length, twice the triangle's area, gives larger
    // triangles more weight. Vertices shared between triangles come out smooth, while split ones
    // keep hard edges.
    normals_[a] += n;
    normals_[b] += n;
    normals_[c] += n;
  }
  for (Vector3& n : normals_) n = n.normalized();
  ++version_;
}

namespace {
// Collects one shape. Add() keeps the three vertex arrays the same length and returns the index to
// use in triangles.
struct Builder {
  std::vector<Vector3> v, n;
  std::vector<Vector2> uv;
  std::vector<int> t;
  int Add(Vector3 p, Vector3 normal, Vector2 tex) {
    v.push_back(p);
    n.push_back(normal);
    uv.push_back(tex);
    return static_cast<int>(v.size()) - 1;
  }
  void Quad(int a, int b, int c, int d) {  // a-b-c-d clockwise from the front
    // Two triangles sharing the diagonal a-c, both keeping the clockwise order.
    t.insert(t.end(), {a, b, c, a, c, d});
  }
  // Moves the arrays out, so a builder serves for one mesh only.
  std::shared_ptr<Mesh> Finish() {
    auto m = std::make_shared<Mesh>();
    m->SetVertices(std::move(v));
    m->SetNormals(std::move(n));
    m->SetUVs(std::move(uv));
    m->SetTriangles(std::move(t));
    return m;
  }
};

std::shared_ptr<Mesh> Cube() {
  Builder b;
  // The outward normal, with the directions that run right and up across the face when seen from
  // outside.
  struct Face {
    Vector3 n, u, v;
  };
  const Face faces[6] = {{{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
                         {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                         {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}};
  for (const Face& f : faces) {
    Vector3 c = f.n * 0.5f;
    // Each face has its own four corners, 24 in all, because normals and texture coordinates
    // differ where faces meet. For the first face this corner is (-0.5, -0.5, -0.5).
    int a = b.Add(c - f.u * 0.5f - f.v * 0.5f, f.n, {0, 0});
    int bb = b.Add(c - f.u * 0.5f + f.v * 0.5f, f.n, {0, 1});
    int cc = b.Add(c + f.u * 0.5f + f.v * 0.5f, f.n, {1, 1});
    int d = b.Add(c + f.u * 0.5f - f.v * 0.5f, f.n, {1, 0});
    b.Quad(a, bb, cc, d);
  }
  return b.Finish();
}

std::shared_ptr<Mesh> SphereMesh(int rings = 16, int segments = 24) {
  Builder b;
  for (int r = 0; r <= rings; ++r) {
    // Runs from 0 at the top pole to PI at the bottom.
    float phi = Mathf::PI * static_cast<float>(r) / static_cast<float>(rings);
    // The extra column repeats the first position with u = 1, so the texture does not run
    // backwards across the seam. The defaults give 17 * 25 = 425 vertices.
    for (int s = 0; s <= segments; ++s) {
      float th = 2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
      Vector3 n{std::sin(phi) * std::cos(th), std::cos(phi), std::sin(phi) * std::sin(th)};
      b.Add(n * 0.5f, n, {static_cast<float>(s) / segments, 1.0f - static_cast<float>(r) / rings});
    }
  }
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      // c is the vertex straight below a: with 24 segments, r = 1 and s = 2 give a = 27 and c =
      // 52.
      int a = r * (segments + 1) + s, c = a + segments + 1;
      b.Quad(a, a + 1, c + 1, c);
    }
  return b.Finish();
}

std::shared_ptr<Mesh> Tube(bool capsule, int segments = 24) {
  Builder b;
  // Half the height of the straight side. The capsule's caps add 0.5 at each end, so both shapes
  // are 2 units tall.
  const float radius = 0.5f, half = capsule ? 0.5f : 1.0f;
  // Side.
  for (int s = 0; s <= segments; ++s) {
    float th = 2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
    Vector3 n{std::cos(th), 0, std::sin(th)};
    b.Add(n * radius + Vector3{0, -half, 0}, n, {static_cast<float>(s) / segments, 0});
    b.Add(n * radius + Vector3{0, half, 0}, n, {static_cast<float>(s) / segments, 1});
  }
  for (int s = 0; s < segments; ++s) {
    // Vertices were added in bottom and top pairs, so the even index is the bottom one.
    int a = s * 2;
    b.Quad(a, a + 1, a + 3, a + 2);
  }
  for (int side = 0; side < 2; ++side) {
    // Side 0 is the top and side 1 the bottom; sign points the cap's normals outwards.
    float y = side == 0 ? half : -half, sign = side == 0 ? 1.0f : -1.0f;
    if (capsule) {
      const int rings = 8;
      // The cap's indices are offset by the vertices already added.
      int base = static_cast<int>(b.v.size());
      for (int r = 0; r <= rings; ++r) {
        // Goes from the rim at 0 to the pole at a quarter turn, so the top pole lies at y = 0.5 +
        // 0.5 = 1.
        float phi = 0.5f * Mathf::PI * static_cast<float>(r) / rings;
        for (int s = 0; s <= segments; ++s) {
          float th = 2.0f * Mathf::PI * static_cast<float>(s) / segments;
          Vector3 n{std::cos(phi) * std::cos(th), sign * std::sin(phi), std::cos(phi) * std::sin(th)};
          b.Add(n * radius + Vector3{0, y, 0}, n, {static_cast<float>(s) / segments, 0.5f});
        }
      }
      for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
          int a = base + r * (segments + 1) + s, c = a + segments + 1;
          // The bottom cap is a mirror image, which would reverse the winding, so the corner order
          // is swapped to keep the outside in front.
          if (side == 0)
            b.Quad(a, c, c + 1, a + 1);
          else
            b.Quad(a, a + 1, c + 1, c);
        }
    } else {
      // The flat cap repeats the rim positions in its own vertices, since its normals point
      // straight up or down, not sideways.
      int centre = b.Add({0, y, 0}, {0, sign, 0}, {0.5f, 0.5f});
      int ring = static_cast<int>(b.v.size());
      for (int s = 0; s <= segments; ++s) {
        float th = 2.0f * Mathf::PI * static_cast<float>(s) / segments;
        b.Add({std::cos(th) * radius, y, std::sin(th) * radius}, {0, sign, 0}, {0.5f + std::cos(th) * 0.5f, 0.5f + std::sin(th) * 0.5f});
      }
      for (int s = 0; s < segments; ++s) {
        // Seen from outside, the angle runs the opposite way round on the two caps, so the order
        // of the rim vertices is swapped.
        if (side == 0)
          b.t.insert(b.t.end(), {centre, ring + s + 1, ring + s});
        else
          b.t.insert(b.t.end(), {centre, ring + s, ring + s + 1});
      }
    }
  }
  return b.Finish();
}

std::shared_ptr<Mesh> PlaneMesh() {
  Builder b;
  // Ten cells a side, each 1 unit, centred on the origin: 11 * 11 = 121 vertices and 200
  // triangles.
  const int n = 10;
  for (int z = 0; z <= n; ++z)
    for (int x = 0; x <= n; ++x)
      b.Add({static_cast<float>(x) - 5.0f, 0, static_cast<float>(z) - 5.0f}, {0, 1, 0},
            {static_cast<float>(x) / n, static_cast<float>(z) / n});
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) {
      int a = z * (n + 1) + x;
      // A row holds n + 1 vertices, so a + n + 1 is the next one along +Z; going there first makes
      // the top the front.
      b.Quad(a, a + n + 1, a + n + 2, a + 1);
    }
  return b.Finish();
}

std::shared_ptr<Mesh> QuadMesh() {
  Builder b;
  // The front faces -Z, towards a viewer who looks along +Z.
  int a = b.Add({-0.5f, -0.5f, 0}, {0, 0, -1}, {0, 0});
  int c = b.Add({-0.5f, 0.5f, 0}, {0, 0, -1}, {0, 1});
  int d = b.Add({0.5f, 0.5f, 0}, {0, 0, -1}, {1, 1});
  int e = b.Add({0.5f, -0.5f, 0}, {0, 0, -1}, {1, 0});
  b.Quad(a, c, d, e);
  return b.Finish();
}

std::shared_ptr<Mesh> Build(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Sphere: return SphereMesh();
    case PrimitiveType::Capsule: return Tube(true);
    case PrimitiveType::Cylinder: return Tube(false);
    case PrimitiveType::Cube: return Cube();
    case PrimitiveType::Plane: return PlaneMesh();
    case PrimitiveType::Quad: return QuadMesh();
  }
  // Reached only for a value outside the enum; PrimitiveName() falls back to the same shape.
  return Cube();
}

const char* PrimitiveName(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Sphere: return "Sphere";
    case PrimitiveType::Capsule: return "Capsule";
    case PrimitiveType::Cylinder: return "Cylinder";
    case PrimitiveType::Cube: return "Cube";
    case PrimitiveType::Plane: return "Plane";
    case PrimitiveType::Quad: return "Quad";
  }
  return "Cube";
}
}  // namespace

std::shared_ptr<Mesh> Mesh::Create(PrimitiveType type) {
  auto m = Build(type);
  m->SetName(PrimitiveName(type));
  return m;
}

std::shared_ptr<Mesh> Mesh::Primitive(PrimitiveType type) {
  static std::map<PrimitiveType, std::shared_ptr<Mesh>> cache;
  // Adds an empty entry on first use, which is filled below. Callers share the mesh, so one that
  // means to edit it should take its own from Create().
  auto& m = cache[type];
  if (!m) {
    m = Create(type);
    // Only the shared mesh gets a builtin path; those from Create() have just a name.
    m->SetPath(std::string("builtin:") + PrimitiveName(type));
  }
  return m;
}

}  // namespace engine
