#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "render/GpuResources.h"

namespace engine {
class Camera;
class Graphic;
class Material;
class Text;
struct UiDrawBatch;
struct UiDrawItem;
}  // namespace engine

namespace render {

class GlyphCache;
class GlProgram;
class ProgramLibrary;

// Draws the UI draw list: each element's triangles (built by the element, cached until its version changes)
// moved to where it is by its transform, texts from the glyph atlas, masks as scissor rectangles, in the order
// the list gives. Neighbouring elements with the same texture and clip go out in one draw call.
class UiRenderer {
 public:
  UiRenderer(GpuResources& gpu, ProgramLibrary& programs, std::shared_ptr<GlyphCache> glyphs);
  ~UiRenderer();

  // Batches of camera and world canvases belong to a camera; overlay ones to none. viewport: pixels.
  void DrawBatch(const engine::UiDrawBatch& batch, const engine::Matrix4x4& view, const engine::Matrix4x4& proj,
                 const engine::Rect& viewport, bool depthTest);
  void EndFrame();  // forgets caches of elements that are gone

  int batches() const { return drawCalls_; }
  double prepareSeconds() const { return prepareSeconds_; }  // building and batching geometry
  void ResetStats() {
    drawCalls_ = 0;
    prepareSeconds_ = 0;
  }

 private:
  struct Cached {
    uint64_t version = 0;
    int rasterSize = 0;  // texts: pixel size they were built at
    uint64_t generation = 0;
    std::vector<GpuVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<unsigned> quadTextures;  // texts: the atlas page of each quad
    unsigned texture = 0;                // images: their texture (0: white)
    bool seen = false;
  };
  struct Draw {
    unsigned texture;
    bool clipped;
    int scissor[4];
    uint32_t first, count;
    const engine::Material* material;  // an effect of the element's own; null: the default UI program
  };
  void BuildGraphic(const engine::Graphic& g, Cached& c);
  void BuildText(const engine::Text& t, float pixelsPerUnit, Cached& c);
  void Append(const engine::UiDrawItem& item, const Cached& c, const engine::Matrix4x4& toWorld, bool clipped,
              const int scissor[4]);
  // Puts the program of the material (the default UI program for none) in use with the frame's matrices.
  void UseProgram(const engine::Material* material, GlProgram* fallback, const engine::Matrix4x4& view,
                  const engine::Matrix4x4& proj);
  float PixelsPerUnit(const engine::Graphic& g, const engine::Matrix4x4& viewProj, const engine::Rect& viewport) const;

  GpuResources& gpu_;
  ProgramLibrary& programs_;
  std::shared_ptr<GlyphCache> glyphs_;
  std::unique_ptr<StreamBuffer> stream_;
  std::unordered_map<uint64_t, Cached> cache_;  // by instance id (never reused, unlike addresses)
  std::vector<GpuVertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<Draw> draws_;
  int drawCalls_ = 0;
  double prepareSeconds_ = 0;
};

}  // namespace render
