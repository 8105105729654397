#pragma once
#include <functional>

#include "engine/coroutine/Coroutine.h"

namespace engine {
class Component;
}

namespace classic {

// One timed sequence at a time, run by a component: starting one stops the one before. While the component's
// object is hidden no sequence can run, so what it would animate lands at once instead.
class SequenceSlot {
 public:
  explicit SequenceSlot(engine::Component& owner) : owner_(owner) {}
  SequenceSlot(const SequenceSlot&) = delete;
  SequenceSlot& operator=(const SequenceSlot&) = delete;

  void Run(engine::Coroutine routine, const std::function<void()>& land);

 private:
  engine::Component& owner_;
  engine::CoroutineHandle handle_;
};

}  // namespace classic
