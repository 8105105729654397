#pragma once
#include <memory>

#include "engine/core/EngineSystem.h"

namespace engine {
class Engine;
}

namespace render {

class RenderContext;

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

// Connects a back end's drawing to an engine: its renderer system, the frame reader game code reads what was
// drawn through, and the screen size the engine starts with.
void AttachRenderer(engine::Engine& engine, std::shared_ptr<RenderContext> context);
// Takes the frame reader away again (the back end closes).
void DetachRenderer();

}  // namespace render
