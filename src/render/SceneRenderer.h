#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Matrix4x4.h"

namespace engine {
class Camera;
class Material;
}  // namespace engine

namespace render {

class GlProgram;
class GpuResources;
class ProgramLibrary;
struct GpuMesh;

// Lights and fog of one frame, as the lit programs take them.
struct FrameLighting {
  int directionalCount = 0;
  float dirToLight[4][3] = {};
  float dirColor[4][3] = {};
  int pointCount = 0;
  float pointPos[4][3] = {};
  float pointColor[4][3] = {};
  float pointRange[4] = {};
  float ambient[3] = {};
  int fogMode = 0;  // 0 off, 1 linear, 2 exp, 3 exp2
  float fogColor[4] = {};
  float fogParams[3] = {};  // start, end, density

  // From the current engine's lights and render settings. A scene without any light gets a default sun so it
  // does not show only its ambient colour.
  static FrameLighting Collect();
};

// Sets the per-frame uniforms (camera and lighting) of a program.
void BindFrameUniforms(const GlProgram& p, const engine::Matrix4x4& view, const engine::Matrix4x4& proj,
                       const FrameLighting& lighting);

// The 3D pass of one camera: its renderers (culled by layer mask and frustum), opaque first sorted by queue and
// state, then blended ones back to front.
class SceneRenderer {
 public:
  SceneRenderer(GpuResources& gpu, ProgramLibrary& programs) : gpu_(gpu), programs_(programs) {}

  void Render(const engine::Camera& camera, const FrameLighting& lighting);

  struct Stats {
    int drawCalls = 0;
    int culled = 0;
    double prepareSeconds = 0;  // culling, sorting and building the draw list (our side of submitting)
  };
  const Stats& stats() const { return stats_; }
  void ResetStats() { stats_ = {}; }

 private:
  struct Item {
    GlProgram* program;
    const engine::Material* material;
    const GpuMesh* mesh;
    int subMesh;
    int queue;
    bool blended;
    bool twoSided;
    int sortingOrder;
    float depth;
    engine::Matrix4x4 model;
  };
  void Collect(const engine::Camera& camera);
  void Draw(const std::vector<Item*>& items, const engine::Matrix4x4& view, const engine::Matrix4x4& proj,
            const FrameLighting& lighting, bool blended);

  GpuResources& gpu_;
  ProgramLibrary& programs_;
  std::vector<Item> items_;
  std::vector<Item*> opaque_, blended_;
  Stats stats_;
};

}  // namespace render
