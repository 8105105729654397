#pragma once
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

class AsyncOperation;

// Completes the asynchronous loads of one engine: each in the first input phase after the one during (or after)
// which it started, so never in the frame it was started, and in start order.
class AsyncOperationSystem final : public EngineSystem {
 public:
  void Enqueue(std::shared_ptr<AsyncOperation> operation);
  void OnInputSampled() override;
  size_t pendingCount() const { return pending_.size(); }

 private:
  std::vector<std::shared_ptr<AsyncOperation>> pending_;
};

}  // namespace engine
