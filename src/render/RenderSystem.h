#pragma once
#include <memory>

#include "engine/core/EngineSystem.h"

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

}  // namespace render
