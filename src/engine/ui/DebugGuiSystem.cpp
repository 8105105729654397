/*
 * Keeps the list of debug GUI clients and runs them once per late frame between the backend's
 * BeginFrame and EndFrame. inPass_ is set only while clients run, and that flag is what lets the
 * DebugGui calls through to the backend.
 */
#include "engine/ui/DebugGuiSystem.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/ui/HeadlessDebugGui.h"

namespace engine {

DebugGuiSystem::DebugGuiSystem() : backend_(std::make_unique<HeadlessDebugGui>()) {}
DebugGuiSystem::~DebugGuiSystem() = default;

int DebugGuiSystem::AddClient(Component* owner, std::function<void()> onGui) {
  int id = nextId_++;
  clients_.push_back({id, Ref<Component>(owner), std::move(onGui)});
  return id;
}

void DebugGuiSystem::RemoveClient(int id) {
  clients_.erase(std::remove_if(clients_.begin(), clients_.end(), [&](const Client& c) { return c.id == id; }),
                 clients_.end());
}

void DebugGuiSystem::SetBackend(std::unique_ptr<DebugGuiBackend> backend) {
  // Null brings back a headless backend, so backend() always has an object to refer to.
  backend_ = backend ? std::move(backend) : std::make_unique<HeadlessDebugGui>();
}

void DebugGuiSystem::OnLateFrame() {
  clients_.erase(std::remove_if(clients_.begin(), clients_.end(), [](const Client& c) { return !c.owner; }),
                 clients_.end());
  backend_->BeginFrame();
  inPass_ = true;
  fieldIndex_ = 0;
  // Clients added during the pass run from the next frame on.
  std::vector<Client> snapshot = clients_;
  for (const Client& c : snapshot) {
    // Read again for each client, because one that ran earlier in this pass may have destroyed
    // this owner.
    Component* owner = c.owner.get();
    if (!owner || !owner->isActiveAndEnabled()) continue;
    try {
      c.onGui();
    } catch (const std::exception& e) {
      // A client's standard exception is logged here so that the remaining clients still run.
      Debug::LogError(std::string("Debug GUI of '") + owner->name() + "' failed: " + e.what());
    }
  }
  inPass_ = false;
  backend_->EndFrame();
}

}  // namespace engine
