/*
 * Keeps flat lists of renderers and lights. A renderer stores its own position in the list, which
 * makes removal constant-time; lights are searched for instead.
 */
#include "engine/rendering/RenderRegistry.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/rendering/Renderer.h"

namespace engine {

RenderRegistry& RenderRegistry::Get() { return Engine::current().GetSystem<RenderRegistry>(); }

RenderRegistry* RenderRegistry::Find() {
  Engine* e = Engine::currentOrNull();
  return e ? e->FindSystem<RenderRegistry>() : nullptr;
}

void RenderRegistry::Add(Renderer* r) {
  // A non-negative index means already listed, so a second Add does nothing.
  if (r->registryIndex_ >= 0) return;
  r->registryIndex_ = static_cast<int>(renderers_.size());
  renderers_.push_back(r);
}

// Swap-remove: order among renderers does not matter, the back end sorts what it draws.
void RenderRegistry::Remove(Renderer* r) {
  int i = r->registryIndex_;
  if (i < 0 || static_cast<size_t>(i) >= renderers_.size() || renderers_[static_cast<size_t>(i)] != r) return;
  Renderer* last = renderers_.back();
  renderers_[static_cast<size_t>(i)] = last;
  last->registryIndex_ = i;
  renderers_.pop_back();
  // Must come last: when r is itself the final entry, the line above has just set its index to i.
  // Removing A from [A, B, C] leaves [C, B] with C at 0.
  r->registryIndex_ = -1;
}

void RenderRegistry::Add(Light* l) {
  if (std::find(lights_.begin(), lights_.end(), l) == lights_.end()) lights_.push_back(l);
}

void RenderRegistry::Remove(Light* l) { lights_.erase(std::remove(lights_.begin(), lights_.end(), l), lights_.end()); }

}  // namespace engine
