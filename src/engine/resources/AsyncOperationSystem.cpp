#include "engine/resources/AsyncOperationSystem.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/resources/AsyncOperation.h"

namespace engine {

void AsyncOperationSystem::Enqueue(std::shared_ptr<AsyncOperation> operation) {
  pending_.push_back(std::move(operation));
}

void AsyncOperationSystem::OnInputSampled() {
  // Operations started by the completions below wait for the next frame.
  auto batch = std::move(pending_);
  pending_.clear();
  for (auto& op : batch) {
    try {
      op->Complete();
    } catch (const std::exception& e) {
      Debug::LogError(std::string("asynchronous load completion failed: ") + e.what());
    }
  }
}

}  // namespace engine
