#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"

namespace engine {

class Component;
class DebugGuiBackend;

// Runs the debug GUI clients of one engine once per frame, after the UI system has updated the canvases.
class DebugGuiSystem : public EngineSystem {
 public:
  DebugGuiSystem();
  ~DebugGuiSystem() override;

  int order() const override { return 100; }
  void OnLateFrame() override;

  int AddClient(Component* owner, std::function<void()> onGui);
  void RemoveClient(int id);
  void SetBackend(std::unique_ptr<DebugGuiBackend> backend);
  DebugGuiBackend& backend() { return *backend_; }
  // Inside the pass: calls reach the backend; unnamed text fields are numbered.
  bool inPass() const { return inPass_; }
  int NextFieldIndex() { return fieldIndex_++; }

 private:
  struct Client {
    int id;
    Ref<Component> owner;
    std::function<void()> onGui;
  };
  std::unique_ptr<DebugGuiBackend> backend_;
  std::vector<Client> clients_;
  int nextId_ = 1;
  bool inPass_ = false;
  int fieldIndex_ = 0;
};

}  // namespace engine
