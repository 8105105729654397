// Meshes as files (".mesh.json"), for content built by tools:
//   {"vertices": [[x, y, z], ...], "triangles": [i, ...] or "subMeshes": [[i, ...], ...],
//    "normals": [[x, y, z], ...], "uv": [[u, v], ...], "colors": [[r, g, b, a], ...]}
// Normals are computed when absent. Indices outside the vertices are refused.
#include <array>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/rendering/Mesh.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

using nlohmann::json;

// A missing key and an empty array both come back as an empty list, so callers treat the two
// alike. Otherwise each entry must be an array of exactly N numbers: with N = 3, [1, 2] or [1, 2,
// "3"] throws with the key in the message.
template <size_t N>
std::vector<std::array<float, N>> ReadTuples(const json& root, const char* key) {
  std::vector<std::array<float, N>> out;
  if (!root.contains(key)) return out;
  const json& a = root[key];
  if (!a.is_array()) throw std::runtime_error(std::string("\"") + key + "\" must be an array");
  out.reserve(a.size());
  for (const json& e : a) {
    if (!e.is_array() || e.size() != N) throw std::runtime_error(std::string("\"") + key + "\" has a bad entry");
    std::array<float, N> t{};
    for (size_t i = 0; i < N; ++i) {
      if (!e[i].is_number()) throw std::runtime_error(std::string("\"") + key + "\" has a bad entry");
      t[i] = e[i].get<float>();
    }
    out.push_back(t);
  }
  return out;
}

// An empty array passes the count check, since 0 % 3 is 0, and gives a sub-mesh without triangles.
// Each index is held against vertexCount: with 4 vertices, 0 to 3 pass and 4 throws.
std::vector<int> ReadIndices(const json& a, size_t vertexCount) {
  if (!a.is_array() || a.size() % 3 != 0) throw std::runtime_error("triangles must be a multiple of 3 indices");
  std::vector<int> out;
  out.reserve(a.size());
  for (const json& e : a) {
    if (!e.is_number_integer()) throw std::runtime_error("triangle indices must be whole numbers");
    int i = e.get<int>();
    if (i < 0 || static_cast<size_t>(i) >= vertexCount) throw std::runtime_error("triangle index out of range");
    out.push_back(i);
  }
  return out;
}

// Vertices are read first because indices, uv, colours and normals are checked against their
// count. A throw at any step drops the half-built mesh, so the caller gets a complete one or an
// exception.
std::shared_ptr<Mesh> ParseMesh(const std::string& text) {
  // The false turns off the parser's exceptions: bad text gives a discarded value and ends in the
  // same error as valid JSON that is not an object.
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) throw std::runtime_error("a mesh file is a JSON object");
  auto mesh = std::make_shared<Mesh>();
  std::vector<Vector3> v;
  for (auto& t : ReadTuples<3>(root, "vertices")) v.push_back({t[0], t[1], t[2]});
  size_t count = v.size();
  mesh->SetVertices(std::move(v));
  // "subMeshes" wins when a file has both keys; "triangles" is then not read.
  if (root.contains("subMeshes")) {
    const json& subs = root["subMeshes"];
    if (!subs.is_array()) throw std::runtime_error("\"subMeshes\" must be an array of index arrays");
    // The sub-meshes have to exist before the loop fills them by index.
    mesh->SetSubMeshCount(static_cast<int>(subs.size()));
    for (size_t i = 0; i < subs.size(); ++i) mesh->SetTriangles(ReadIndices(subs[i], count), static_cast<int>(i));
  } else if (root.contains("triangles")) {
    mesh->SetTriangles(ReadIndices(root["triangles"], count));
  }
  auto uv = ReadTuples<2>(root, "uv");
  if (!uv.empty()) {
    if (uv.size() != count) throw std::runtime_error("\"uv\" must have one entry per vertex");
    std::vector<Vector2> u;
    for (auto& t : uv) u.push_back({t[0], t[1]});
    mesh->SetUVs(std::move(u));
  }
  auto colors = ReadTuples<4>(root, "colors");
  if (!colors.empty()) {
    if (colors.size() != count) throw std::runtime_error("\"colors\" must have one entry per vertex");
    std::vector<Color> c;
    for (auto& t : colors) c.push_back({t[0], t[1], t[2], t[3]});
    mesh->SetColors(std::move(c));
  }
  auto normals = ReadTuples<3>(root, "normals");
  // Comes after the triangles are set, since computed normals depend on them.
  if (normals.empty()) {
    mesh->RecalculateNormals();
  } else {
    if (normals.size() != count) throw std::runtime_error("\"normals\" must have one entry per vertex");
    std::vector<Vector3> n;
    for (auto& t : normals) n.push_back({t[0], t[1], t[2]});
    mesh->SetNormals(std::move(n));
  }
  return mesh;
}

// Initialising this constant is what registers the loader; its value carries no meaning.
const bool kRegistered = [] {
  Resources::RegisterLoader(".mesh.json", typeid(Mesh),
                            [](const AssetSource& src) -> std::shared_ptr<Asset> { return ParseMesh(src.bytes); });
  return true;
}();

}  // namespace

}  // namespace engine
