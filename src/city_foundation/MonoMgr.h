#pragma once
#include <vector>

#include "city_foundation/Action.h"
#include "city_foundation/Singletons.h"
#include "engine/core/Ref.h"
#include "engine/coroutine/Coroutine.h"

namespace City {

class MonoController;

// Per-frame work and timed sequences for City code that is not a component. The hidden object
// "MonoController" (kept across scene loads) runs the update listeners every frame, the late ones after every
// per-frame update of the scene, and the sequences started here.
class MonoMgr : public BaseManager<MonoMgr> {
 public:
  engine::Ref<MonoController> controller;
  std::vector<Action<>> updateEvent;
  std::vector<Action<>> lateUpdateEvent;

  void AddUpdateListener(Action<> callback) { updateEvent.push_back(std::move(callback)); }
  void RemoveUpdateListener(const Action<>& callback) { RemoveLast(updateEvent, callback); }
  void AddLateUpdateListener(Action<> callback) { lateUpdateEvent.push_back(std::move(callback)); }
  void RemoveLateUpdateListener(const Action<>& callback) { RemoveLast(lateUpdateEvent, callback); }

  // Runs the sequence on the hidden component (up to its first wait at once).
  engine::CoroutineHandle StartSequence(engine::Coroutine sequence);
  void StopSequence(engine::CoroutineHandle handle);

  // The hidden component, made again if its object went (a new engine).
  MonoController& Controller();

  // Called by the controller.
  void RunUpdate() { Run(updateEvent); }
  void RunLateUpdate() { Run(lateUpdateEvent); }

 private:
  friend class BaseManager<MonoMgr>;
  MonoMgr();
  static void Run(const std::vector<Action<>>& list);
};

}  // namespace City
