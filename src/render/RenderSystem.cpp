/*
 * Connects a shared render context to the engine: the system draws a frame on each render call
 * while its context is active, and attaching hands the engine a frame reader that captures through
 * the same context.
 */
#include "render/RenderSystem.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "render/RenderContext.h"

namespace render {

void RenderSystem::OnRender() {
  if (context_ && context_->active()) context_->RenderFrame();
}

void AttachRenderer(engine::Engine& eng, std::shared_ptr<RenderContext> ctx) {
  engine::Screen::SetFrameReader([ctx](int& w, int& h, std::vector<uint8_t>& rgba) {
    if (!ctx->active()) return false;
    FrameImage frame = ctx->Capture();
    w = frame.width, h = frame.height, rgba = std::move(frame.rgba);
    return w > 0 && h > 0;
  });
  // Attaching again swaps the context of the system already registered instead of adding a second
  // one.
  if (auto* existing = eng.FindSystem<RenderSystem>())
    existing->SetContext(ctx);
  else
    eng.AddSystem(typeid(RenderSystem), std::make_unique<RenderSystem>(ctx));
  int w = 0, h = 0;
  if (ctx->active()) ctx->surface()->DrawableSize(w, h);
  if (w > 0 && h > 0) {
    eng.mutableConfig().screenWidth = w;
    eng.mutableConfig().screenHeight = h;
  }
}

void DetachRenderer() { engine::Screen::SetFrameReader(nullptr); }

}  // namespace render
