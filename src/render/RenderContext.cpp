/*
 * Owns the drawing surface and the renderers on it, and runs a frame from clear to overlay. Open
 * creates the parts in dependency order and Shutdown releases them in reverse, with the surface
 * last because the others free GL objects. RenderFrame builds the UI batches once; DrawCameras
 * draws each camera's scene with its canvases, then the screen overlay batches go on top. Present
 * is a separate call, which leaves room for Capture in between.
 */
#include "render/RenderContext.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/rendering/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiSystem.h"
#include "render/FontTextMeasurer.h"
#include "render/Gl.h"
#include "render/GlyphCache.h"
#include "render/GpuResources.h"
#include "render/ProgramLibrary.h"
#include "render/SceneRenderer.h"
#include "render/UiRenderer.h"

namespace render {

RenderContext::RenderContext() = default;

RenderContext::~RenderContext() { Shutdown(); }

// When already open, it returns true and the surface passed in is destroyed unused.
bool RenderContext::Open(std::unique_ptr<RenderSurface> surface, GlFlavour flavour, std::string& error) {
  if (active_) return true;
  if (!surface) {
    error = "no surface to draw on";
    return false;
  }
  surface_ = std::move(surface);
  // GpuResources makes GL calls in its constructor, so the context must be current by now.
  surface_->MakeCurrent();
  gpu_ = std::make_unique<GpuResources>();
  programs_ = std::make_unique<ProgramLibrary>(*gpu_, flavour);
  // Build the common programs now so a broken driver shows at start-up, not mid-game.
  for (const char* name : {"Maw/Lit", "Maw/Unlit", "Maw/Ring", "UI/Default"}) {
    if (!programs_->ForName(name)) {
      error = std::string("shader '") + name + "' does not build on this GL driver";
      programs_.reset();
      gpu_.reset();
      surface_.reset();
      return false;
    }
  }
  glyphs_ = std::make_shared<GlyphCache>(true);
  scene_ = std::make_unique<SceneRenderer>(*gpu_, *programs_);
  ui_ = std::make_unique<UiRenderer>(*gpu_, *programs_, glyphs_);
  engine::TextMeasurer::Install(std::make_shared<FontTextMeasurer>(glyphs_));
  active_ = true;
  return true;
}

void RenderContext::Shutdown() {
  if (!active_) return;
  // Cleared first, so a Shutdown called from within onShutdown_ returns at once. The callback
  // itself runs while the context and all the renderers still exist.
  active_ = false;
  surface_->MakeCurrent();
  if (onShutdown_) onShutdown_();
  onShutdown_ = nullptr;
  overlay_ = nullptr;
  engine::TextMeasurer::Install(nullptr);
  ui_.reset();
  scene_.reset();
  glyphs_.reset();
  programs_.reset();
  gpu_.reset();
  surface_.reset();
}

// Runs before the UI batches are built, so they see the new size. A zero size, as a minimised
// window can report, leaves the old resolution in place.
void RenderContext::SyncScreen() {
  int w = 0, h = 0;
  surface_->DrawableSize(w, h);
  if (w > 0 && h > 0 && engine::Engine::currentOrNull() && (engine::Screen::width() != w || engine::Screen::height() != h))
    engine::Screen::SetResolution(w, h);
}

namespace {
void Clear(const engine::Camera& cam) {
  switch (cam.clearFlags) {
    case engine::CameraClearFlags::Skybox:
    case engine::CameraClearFlags::SolidColor:
      glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
      break;
    case engine::CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
    case engine::CameraClearFlags::Nothing: break;
  }
}
// A batch without a canvas or game object counts as layer 0. The mask keeps the shift within 0 to
// 31; layer 5 tests bit value 32.
bool SeesLayer(const engine::Camera& cam, const engine::Canvas* canvas) {
  int layer = canvas && canvas->gameObject() ? canvas->gameObject()->layer() : 0;
  return (cam.cullingMask & (1 << (layer & 31))) != 0;
}
}  // namespace

void RenderContext::RenderFrame() {
  if (!active_) return;
  surface_->MakeCurrent();
  SyncScreen();
  int w = 0, h = 0;
  surface_->DrawableSize(w, h);
  scene_->ResetStats();
  ui_->ResetStats();
  // glClear obeys the scissor box and the depth mask, so state left from the last frame could keep
  // parts of the buffers from being cleared.
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, w, h);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

  std::vector<engine::UiDrawBatch> batches;
  if (auto* uiSys = engine::UiSystem::Find()) batches = uiSys->BuildDrawList();
  DrawCameras(batches);
  // The cameras have changed the viewport; overlay batches are laid out in pixels of the whole
  // surface, with the origin at the bottom left.
  glViewport(0, 0, w, h);
  engine::Matrix4x4 overlayProj = engine::Matrix4x4::Ortho(0, static_cast<float>(w), 0, static_cast<float>(h), -10000, 10000);
  engine::Rect full{0, 0, static_cast<float>(w), static_cast<float>(h)};
  for (const auto& b : batches)
    if (b.mode == engine::RenderMode::ScreenSpaceOverlay) ui_->DrawBatch(b, engine::Matrix4x4::identity(), overlayProj, full, false);
  ui_->EndFrame();
  stats_.drawCalls = scene_->stats().drawCalls + ui_->batches();
  stats_.uiBatches = ui_->batches();
  stats_.culled = scene_->stats().culled;
  stats_.prepareMs = (scene_->stats().prepareSeconds + ui_->prepareSeconds()) * 1000.0;
  // Runs after the stats are filled in, so it can show this frame's numbers, and draws over
  // everything else.
  if (overlay_) overlay_();
  // Collecting at the end of a frame, on every 120th, means no mesh pointer handed out for drawing
  // is still in use.
  if (++stats_.frames % 120 == 0) gpu_->Collect();
}

// Each camera's 3D pass, then the world and camera canvases it shows.
void RenderContext::DrawCameras(const std::vector<engine::UiDrawBatch>& batches) {
  FrameLighting lighting = FrameLighting::Collect();
  for (engine::Camera* cam : engine::Camera::allCameras()) {
    if (!cam->isActiveAndEnabled()) continue;
    engine::Rect r = cam->pixelRect();
    int vx = static_cast<int>(r.x), vy = static_cast<int>(r.y);
    // Sizes round to nearest, so 640.5 becomes 641, and a camera under half a pixel wide or high
    // is skipped.
    int vw = static_cast<int>(r.width + 0.5f), vh = static_cast<int>(r.height + 0.5f);
    if (vw <= 0 || vh <= 0) continue;
    glViewport(vx, vy, vw, vh);
    // glClear ignores the viewport; without the scissor box a camera covering part of the screen
    // would wipe the others.
    glEnable(GL_SCISSOR_TEST);
    glScissor(vx, vy, vw, vh);
    Clear(*cam);
    glDisable(GL_SCISSOR_TEST);
    scene_->Render(*cam, lighting);
    for (const auto& b : batches) {
      if (b.mode == engine::RenderMode::ScreenSpaceOverlay) continue;
      // A world canvas without its own camera shows in every camera that sees its layer.
      if (b.camera ? b.camera != cam : !SeesLayer(*cam, b.canvas)) continue;
      ui_->DrawBatch(b, cam->worldToCameraMatrix(), cam->projectionMatrix(), r, true);
    }
  }
}

// Reads the framebuffer of the context that is already current. Call it before Present, as a back
// buffer's contents are generally undefined after a swap.
FrameImage RenderContext::Capture() const {
  if (!active_) return {};
  int w = 0, h = 0;
  surface_->DrawableSize(w, h);
  return ReadFramebuffer(w, h);
}

void RenderContext::Present() {
  if (active_) surface_->Present();
}

}  // namespace render
