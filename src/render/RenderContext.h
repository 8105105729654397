#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/EngineSystem.h"
#include "render/Screenshot.h"
#include "render/Window.h"

namespace render {

class GpuResources;
class ProgramLibrary;
class SceneRenderer;
class UiRenderer;
class DebugGuiLayer;
class GlyphCache;

// Everything the desktop back end draws with: the window, GL resources and the passes. Shared by the player,
// the engine's renderer system and the input backend, so whichever of them ends first leaves the others safe:
// after Shutdown() the context is inactive and every call does nothing.
class RenderContext {
 public:
  RenderContext();
  ~RenderContext();

  bool Open(const WindowOptions& options, std::string& error);
  void Shutdown();
  bool active() const { return active_; }
  const Window& window() const { return window_; }

  // Makes the engine's screen the drawable size.
  void SyncScreen();
  // Draws the current engine's frame: every camera by depth (3D, then world and camera canvases), then the
  // overlay canvases, then the debug GUI.
  void RenderFrame();
  FrameImage Capture() const;
  void Present();

  DebugGuiLayer* debugGui() const { return gui_.get(); }

  int drawCalls() const { return drawCalls_; }
  int uiBatches() const { return uiBatches_; }
  int culled() const { return culled_; }
  double prepareSeconds() const { return prepareSeconds_; }
  int64_t frames() const { return frames_; }

 private:
  Window window_;
  std::unique_ptr<GpuResources> gpu_;
  std::unique_ptr<ProgramLibrary> programs_;
  std::unique_ptr<SceneRenderer> scene_;
  std::unique_ptr<UiRenderer> ui_;
  std::unique_ptr<DebugGuiLayer> gui_;
  std::shared_ptr<GlyphCache> glyphs_;

  bool active_ = false;
  int drawCalls_ = 0, uiBatches_ = 0, culled_ = 0;
  double prepareSeconds_ = 0;
  int64_t frames_ = 0;
};

// The engine side of drawing: draws in OnRender while its context is active.
class RenderSystem final : public engine::EngineSystem {
 public:
  explicit RenderSystem(std::shared_ptr<RenderContext> context) : context_(std::move(context)) {}
  int order() const override { return 1000; }
  void OnRender() override;
  void SetContext(std::shared_ptr<RenderContext> context) { context_ = std::move(context); }

 private:
  std::shared_ptr<RenderContext> context_;
};

}  // namespace render
