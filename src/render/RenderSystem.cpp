#include "render/RenderSystem.h"

#include "render/RenderContext.h"

namespace render {

void RenderSystem::OnRender() {
  if (context_ && context_->active()) context_->RenderFrame();
}

}  // namespace render
