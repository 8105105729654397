#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/coroutine/Coroutine.h"

namespace engine {

// A load that completes on a later frame of the engine that started it (in OnInputSampled, in start order).
//   auto req = Resources::LoadAsync<Texture2D>("UI/icon");
//   req->completed += [](AsyncOperation& op) { ... };
// A callback added before completion runs at completion; one added after runs at once. Main thread only.
class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
 public:
  using Callback = std::function<void(AsyncOperation&)>;

  class CompletedEvent {
   public:
    explicit CompletedEvent(AsyncOperation& owner) : owner_(owner) {}
    CompletedEvent& operator+=(Callback callback) {
      owner_.AddCompletedCallback(std::move(callback));
      return *this;
    }

   private:
    AsyncOperation& owner_;
  };

  AsyncOperation() = default;
  AsyncOperation(const AsyncOperation&) = delete;
  AsyncOperation& operator=(const AsyncOperation&) = delete;
  virtual ~AsyncOperation() = default;

  bool isDone() const { return done_; }
  // 0 while pending, 1 once done.
  float progress() const { return done_ ? 1.0f : 0.0f; }

  CompletedEvent completed{*this};
  void AddCompletedCallback(Callback callback);

  // Queues the operation on the current engine. Without a running engine there are no frames to wait for, so it
  // completes at once (with a warning).
  static void Start(const std::shared_ptr<AsyncOperation>& operation);
  // Does the work, marks the operation done and runs its callbacks; only the first call counts.
  void Complete();

 protected:
  // The work itself, run once at completion.
  virtual void Execute() {}

 private:
  bool done_ = false;
  bool completing_ = false;
  std::vector<Callback> callbacks_;
};

// Suspends a timed sequence until the operation is done: co_await WaitForCompletion(request);
inline WaitAwaiter WaitForCompletion(std::shared_ptr<AsyncOperation> operation) {
  return WaitUntil([op = std::move(operation)] { return !op || op->isDone(); });
}

}  // namespace engine
