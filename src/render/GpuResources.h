#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {
class Asset;
class Mesh;
class Texture2D;
struct UiMesh;
}  // namespace engine

namespace render {

// Vertex layout shared by every program: position, normal, uv, colour (12 floats).
struct GpuVertex {
  float pos[3];
  float normal[3];
  float uv[2];
  float color[4];
};

struct GpuMesh {
  unsigned vao = 0, vbo = 0, ibo = 0;
  int indexCount = 0;
  struct Range {
    int start = 0, count = 0;
  };
  std::vector<Range> subMeshes;
};

// GL copies of meshes and textures, keyed by the engine asset and refreshed when its version changes. Copies of
// assets that no longer exist are released by Collect().
class GpuResources {
 public:
  GpuResources();
  ~GpuResources();
  GpuResources(const GpuResources&) = delete;
  GpuResources& operator=(const GpuResources&) = delete;

  const GpuMesh* Mesh(const engine::Mesh& mesh);
  // The GL texture of an engine texture; the 1x1 white texture for null.
  unsigned Texture(const engine::Texture2D* texture);
  unsigned whiteTexture() const { return white_; }
  void Collect();

  size_t meshCount() const { return meshes_.size(); }
  size_t textureCount() const { return textures_.size(); }
  uint64_t uploads() const { return uploads_; }

 private:
  struct MeshEntry {
    std::weak_ptr<const engine::Asset> owner;
    bool owned = false;  // owner was known when the entry was made
    uint32_t version = 0;
    GpuMesh gpu;
  };
  struct TextureEntry {
    std::weak_ptr<const engine::Asset> owner;
    bool owned = false;
    uint64_t version = 0;
    unsigned id = 0;
    int width = 0, height = 0;
  };
  void Upload(const engine::Mesh& mesh, GpuMesh& gpu);
  void Upload(const engine::Texture2D& tex, TextureEntry& e);

  std::unordered_map<const void*, MeshEntry> meshes_;
  std::unordered_map<const void*, TextureEntry> textures_;
  unsigned white_ = 0;
  uint64_t uploads_ = 0;
};

// A growable vertex and index buffer for geometry made every frame (UI), drawn in slices.
class StreamBuffer {
 public:
  StreamBuffer();
  ~StreamBuffer();
  StreamBuffer(const StreamBuffer&) = delete;
  StreamBuffer& operator=(const StreamBuffer&) = delete;

  void Upload(const std::vector<GpuVertex>& vertices, const std::vector<uint32_t>& indices);
  void Bind() const;

 private:
  unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
  size_t vboBytes_ = 0, iboBytes_ = 0;
};

}  // namespace render
