/*
 * Keeps GL copies of engine meshes and textures: a lookup by asset address returns the existing
 * copy, and uploads again when the version differs or the address now belongs to another asset. A
 * weak reference in each entry tells those cases apart and lets Collect drop copies of dead
 * assets. StreamBuffer does no such caching and rewrites its one pair of buffers on each upload.
 * All of it, destructors included, needs the GL context current.
 */
#include "render/GpuResources.h"

#include "render/Gl.h"

#include "engine/rendering/Mesh.h"
#include "engine/resources/Texture2D.h"

namespace render {

namespace {
// Records the attributes in the bound VAO, reading from the buffer bound to GL_ARRAY_BUFFER, so
// both must be bound first. The stride is 48 bytes and the offsets are 0, 12, 24 and 32; locations
// 0 to 3 must match the shaders' inputs.
void SetupLayout() {
  const GLsizei stride = sizeof(GpuVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, pos)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, color)));
}

// Catches address reuse: once the first asset has died its weak reference locks to null, so a new
// asset at the same address does not match. An entry made for an asset without a shared_ptr owner
// has nothing to compare, and the address alone decides.
template <class A>
bool SameOwner(const std::weak_ptr<const engine::Asset>& w, bool owned, const A& asset) {
  if (!owned) return true;
  auto locked = w.lock();
  return locked.get() == static_cast<const engine::Asset*>(&asset);
}
}  // namespace

GpuResources::GpuResources() {
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  const uint8_t px[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GpuResources::~GpuResources() {
  for (auto& [k, e] : meshes_) {
    glDeleteVertexArrays(1, &e.gpu.vao);
    glDeleteBuffers(1, &e.gpu.vbo);
    glDeleteBuffers(1, &e.gpu.ibo);
  }
  for (auto& [k, e] : textures_) glDeleteTextures(1, &e.id);
  glDeleteTextures(1, &white_);
}

// The returned pointer survives later insertions, since unordered_map does not move its elements,
// but not the entry's removal by Collect.
const GpuMesh* GpuResources::Mesh(const engine::Mesh& mesh) {
  auto it = meshes_.find(&mesh);
  if (it != meshes_.end() && SameOwner(it->second.owner, it->second.owned, mesh)) {
    if (it->second.version != mesh.version()) {
      Upload(mesh, it->second.gpu);
      it->second.version = mesh.version();
    }
    return &it->second.gpu;
  }
  // Reached for a new mesh or for a stale entry at a reused address. The stale entry keeps its GL
  // names and only its contents are replaced, so names are generated just when vao is 0.
  MeshEntry& e = meshes_[&mesh];
  auto weak = mesh.weak_from_this();
  e.owner = weak;
  e.owned = !weak.expired();
  e.version = mesh.version();
  if (!e.gpu.vao) {
    glGenVertexArrays(1, &e.gpu.vao);
    glGenBuffers(1, &e.gpu.vbo);
    glGenBuffers(1, &e.gpu.ibo);
  }
  Upload(mesh, e.gpu);
  return &e.gpu;
}

void GpuResources::Upload(const engine::Mesh& mesh, GpuMesh& gpu) {
  ++uploads_;
  const auto& v = mesh.vertices();
  const auto& n = mesh.normals();
  const auto& uv = mesh.uv();
  const auto& c = mesh.colors();
  std::vector<GpuVertex> data(v.size());
  for (size_t i = 0; i < v.size(); ++i) {
    GpuVertex& g = data[i];
    g.pos[0] = v[i].x, g.pos[1] = v[i].y, g.pos[2] = v[i].z;
    engine::Vector3 nn = i < n.size() ? n[i] : engine::Vector3{};
    g.normal[0] = nn.x, g.normal[1] = nn.y, g.normal[2] = nn.z;
    engine::Vector2 t = i < uv.size() ? uv[i] : engine::Vector2{};
    g.uv[0] = t.x, g.uv[1] = t.y;
    engine::Color col = i < c.size() ? c[i] : engine::Color::white();
    g.color[0] = col.r, g.color[1] = col.g, g.color[2] = col.b, g.color[3] = col.a;
  }
  // Indices that point past the vertices would read outside the buffer: drop those triangles.
  const auto& tris = mesh.triangles();
  std::vector<uint32_t> idx;
  idx.reserve(tris.size());
  gpu.subMeshes.clear();
  for (int s = 0; s < mesh.subMeshCount(); ++s) {
    auto range = mesh.GetSubMesh(s);
    GpuMesh::Range r{static_cast<int>(idx.size()), 0};
    // Takes whole triangles only: with indexStart 0 and indexCount 7, i is 0 and 3, and the
    // seventh index is left out.
    for (int i = range.indexStart; i + 2 < range.indexStart + range.indexCount; i += 3) {
      auto a = static_cast<size_t>(tris[static_cast<size_t>(i)]), b = static_cast<size_t>(tris[static_cast<size_t>(i + 1)]),
           cc = static_cast<size_t>(tris[static_cast<size_t>(i + 2)]);
      if (a >= v.size() || b >= v.size() || cc >= v.size()) continue;
      idx.push_back(static_cast<uint32_t>(a));
      idx.push_back(static_cast<uint32_t>(b));
      idx.push_back(static_cast<uint32_t>(cc));
    }
    // Counts the kept indices: if the first of two 6-index submeshes loses a triangle, its range
    // is start 0, count 3, and the next starts at 3. Empty ranges are pushed too, so positions
    // still match the mesh's submesh numbers.
    r.count = static_cast<int>(idx.size()) - r.start;
    gpu.subMeshes.push_back(r);
  }
  gpu.indexCount = static_cast<int>(idx.size());
  // The VAO is bound first because it records the index buffer binding, and unbound last so that
  // later index buffer binds do not change it.
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(GpuVertex)), data.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(),
               GL_STATIC_DRAW);
  SetupLayout();
  glBindVertexArray(0);
}

unsigned GpuResources::Texture(const engine::Texture2D* tex) {
  if (!tex || tex->width() <= 0 || tex->height() <= 0) return white_;
  auto it = textures_.find(tex);
  if (it != textures_.end() && SameOwner(it->second.owner, it->second.owned, *tex)) {
    if (it->second.version != tex->version()) Upload(*tex, it->second);
    return it->second.id;
  }
  TextureEntry& e = textures_[tex];
  auto weak = tex->weak_from_this();
  e.owner = weak;
  e.owned = !weak.expired();
  Upload(*tex, e);
  return e.id;
}

void GpuResources::Upload(const engine::Texture2D& tex, TextureEntry& e) {
  ++uploads_;
  if (!e.id) glGenTextures(1, &e.id);
  glBindTexture(GL_TEXTURE_2D, e.id);
  // With fewer than width * height * 4 values (64 for a 4x4 texture) GL gets null: it allocates
  // the storage but leaves the contents undefined.
  const auto& px = tex.pixels();
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Engine rows run bottom to top, as GL expects.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tex.width(), tex.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               px.size() >= static_cast<size_t>(tex.width()) * static_cast<size_t>(tex.height()) * 4 ? px.data() : nullptr);
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  e.version = tex.version();
  e.width = tex.width();
  e.height = tex.height();
}

// Entries made without an owner cannot be seen to expire, so they stay until the destructor.
void GpuResources::Collect() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.owned && it->second.owner.expired()) {
      glDeleteVertexArrays(1, &it->second.gpu.vao);
      glDeleteBuffers(1, &it->second.gpu.vbo);
      glDeleteBuffers(1, &it->second.gpu.ibo);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.owned && it->second.owner.expired()) {
      glDeleteTextures(1, &it->second.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

// The layout is set up once: Upload may reallocate the storage, but the buffer names the VAO
// refers to stay the same.
StreamBuffer::StreamBuffer() {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  SetupLayout();
  glBindVertexArray(0);
}

StreamBuffer::~StreamBuffer() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vbo_);
  glDeleteBuffers(1, &ibo_);
}

// Storage grows to twice the need and does not shrink: 100 vertices take 4800 bytes, so 9600 are
// allocated and 200 fit before the next reallocation. Data overwrites the previous upload from
// offset 0, so draws of that must be issued first. The VAO is left bound.
void StreamBuffer::Upload(const std::vector<GpuVertex>& v, const std::vector<uint32_t>& idx) {
  glBindVertexArray(vao_);
  size_t vb = v.size() * sizeof(GpuVertex), ib = idx.size() * sizeof(uint32_t);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  if (vb > vboBytes_) {
    vboBytes_ = vb * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboBytes_), nullptr, GL_STREAM_DRAW);
  }
  if (vb) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vb), v.data());
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  if (ib > iboBytes_) {
    iboBytes_ = ib * 2;
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(iboBytes_), nullptr, GL_STREAM_DRAW);
  }
  if (ib) glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ib), idx.data());
}

void StreamBuffer::Bind() const { glBindVertexArray(vao_); }

}  // namespace render
