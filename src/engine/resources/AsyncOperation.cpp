/*
 * Runs an operation's work once and then its callbacks, either from the engine's queue or at once
 * when no engine is current.
 */
#include "engine/resources/AsyncOperation.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/AsyncOperationSystem.h"

namespace engine {

void AsyncOperation::AddCompletedCallback(Callback callback) {
  if (!callback) return;
  if (done_) {
    callback(*this);
    return;
  }
  callbacks_.push_back(std::move(callback));
}

void AsyncOperation::Start(const std::shared_ptr<AsyncOperation>& operation) {
  if (!operation) return;
  if (Engine* engine = Engine::currentOrNull()) {
    engine->GetSystem<AsyncOperationSystem>().Enqueue(operation);
    return;
  }
  Debug::LogWarning("asynchronous load started without a running engine; completed at once");
  operation->Complete();
}

void AsyncOperation::Complete() {
  // completing_ covers the time inside Execute, when done_ is still false, so a nested Complete
  // call returns instead of running the work twice.
  if (done_ || completing_) return;
  completing_ = true;
  Execute();
  done_ = true;
  // Callbacks may add more callbacks; those run at once since the operation is done.
  auto callbacks = std::move(callbacks_);
  callbacks_.clear();
  for (auto& cb : callbacks) cb(*this);
}

}  // namespace engine
