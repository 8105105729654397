/*
 * Holds the process-wide current engine pointer, registers an engine's systems, and passes pause
 * changes to the world.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {
Engine* g_current = nullptr;
}

Engine*& Engine::currentSlot() { return g_current; }

Engine& Engine::current() {
  if (!g_current) throw std::logic_error("No engine is running (create an engine::Engine first)");
  return *g_current;
}

Engine* Engine::currentOrNull() noexcept { return g_current; }

void Engine::AddSystem(std::type_index type, std::unique_ptr<EngineSystem> system) {
  EngineSystem* raw = system.get();
  ownedSystems_.push_back(std::move(system));
  // The raw pointer stays good as ownedSystems_ grows, because only the unique_ptr moves.
  systemIndex_[type] = raw;
  // Equal orders go after existing ones: adding 0 to {-1, 0, 5} inserts at index 2.
  auto pos = std::upper_bound(ordered_.begin(), ordered_.end(), raw,
                              [](EngineSystem* a, EngineSystem* b) { return a->order() < b->order(); });
  ordered_.insert(pos, raw);
}

void Engine::SetApplicationPaused(bool paused) {
  focused = !paused;
  world_->BroadcastApplicationPause(paused);
}

}  // namespace engine
