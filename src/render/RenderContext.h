#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "render/RenderSurface.h"
#include "render/Screenshot.h"
#include "render/ShaderSources.h"

namespace engine {
struct UiDrawBatch;
}

namespace render {

class GpuResources;
class ProgramLibrary;
class SceneRenderer;
class UiRenderer;
class GlyphCache;

// What the last frame cost (counts of the last frame; frames drawn so far).
struct RenderStats {
  int drawCalls = 0;  // 3D and UI
  int uiBatches = 0;
  int culled = 0;
  double prepareMs = 0;  // culling, sorting, building geometry (the rest is the GL driver)
  int64_t frames = 0;
};

// The renderer both back ends draw with: a surface (window or canvas) with its GL context, the GL resources,
// the passes, the glyph atlas and the real-font text measurer it installs in the engine. Shared by the player,
// the engine's renderer system and the input backend, so whichever of them ends first leaves the others safe:
// after Shutdown() the context is inactive and every call does nothing.
class RenderContext {
 public:
  RenderContext();
  ~RenderContext();
  RenderContext(const RenderContext&) = delete;
  RenderContext& operator=(const RenderContext&) = delete;

  // Takes the surface (its context current and loaded) and builds the common programs in the dialect.
  bool Open(std::unique_ptr<RenderSurface> surface, GlFlavour flavour, std::string& error);
  void Shutdown();
  bool active() const { return active_; }
  RenderSurface* surface() const { return surface_.get(); }

  // Drawn over everything at the end of each frame (the desktop's debug GUI); cleared by Shutdown.
  void SetOverlay(std::function<void()> overlay) { overlay_ = std::move(overlay); }
  // Called with the context current just before the GL resources go (the overlay's own teardown).
  void SetOnShutdown(std::function<void()> hook) { onShutdown_ = std::move(hook); }

  // Makes the engine's screen the drawable size.
  void SyncScreen();
  // Draws the current engine's frame: every camera by depth (3D, then world and camera canvases), then the
  // overlay canvases, then the overlay.
  void RenderFrame();
  FrameImage Capture() const;
  void Present();

  RenderStats stats() const { return stats_; }

 private:
  void DrawCameras(const std::vector<engine::UiDrawBatch>& batches);

  std::unique_ptr<RenderSurface> surface_;
  std::unique_ptr<GpuResources> gpu_;
  std::unique_ptr<ProgramLibrary> programs_;
  std::unique_ptr<SceneRenderer> scene_;
  std::unique_ptr<UiRenderer> ui_;
  std::shared_ptr<GlyphCache> glyphs_;
  std::function<void()> overlay_;
  std::function<void()> onShutdown_;

  bool active_ = false;
  RenderStats stats_;
};

}  // namespace render
