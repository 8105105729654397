#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/coroutine/Coroutine.h"
#include "engine/core/Ref.h"

namespace engine {

class Component;

// Runs the coroutines of one engine. Each coroutine belongs to a component and waits on one condition at a time.
class CoroutineScheduler {
 public:
  CoroutineScheduler() = default;
  ~CoroutineScheduler();

  CoroutineHandle Start(Component* owner, Coroutine routine);
  void Stop(CoroutineHandle handle);
  void StopAll(Component* owner);
  bool IsRunning(CoroutineHandle handle) const;
  size_t runningCount() const;

  // Frame passes: everything but end-of-frame waits, then end-of-frame waits.
  void ResumeFrameWaits();
  void ResumeEndOfFrameWaits();

  // Called by awaitables while the coroutine they belong to is running.
  static void Suspend(std::coroutine_handle<> leaf, WaitAwaiter wait);
  void Clear();

 private:
  struct Entry {
    uint64_t id = 0;
    Ref<Component> owner;
    Component* ownerRaw = nullptr;
    Coroutine::Handle root;
    std::coroutine_handle<> leaf;
    WaitAwaiter wait{WaitKind::NextFrame};
    int64_t readyFrame = 0;
    double until = 0.0;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
  };
  void Resume(Entry& e);
  void Finish(Entry& e);
  void ResumeWhere(bool endOfFrame);
  void Compact();

  std::vector<std::unique_ptr<Entry>> entries_;
  uint64_t nextId_ = 1;
  int passDepth_ = 0;
  bool inEndOfFrame_ = false;
};

}  // namespace engine
