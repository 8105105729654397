#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

// The return type of a timed sequence:
//   Coroutine Blink() { while (true) { Toggle(); co_await WaitSeconds(0.5f); } }
//   StartCoroutine(Blink());
// A Coroutine that is awaited from another one runs nested: the outer one goes on when the inner one ends.
// Member functions make good sequences; a lambda's captures die with the lambda object, so do not start a
// capturing lambda's coroutine and drop the lambda.
class Coroutine {
 public:
  struct promise_type {
    std::coroutine_handle<> continuation;
    std::exception_ptr error;

    Coroutine get_return_object() { return Coroutine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto next = h.promise().continuation;
        return next ? next : std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Coroutine() = default;
  explicit Coroutine(Handle h) : h_(h) {}
  Coroutine(Coroutine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Coroutine& operator=(Coroutine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  ~Coroutine() {
    if (h_) h_.destroy();
  }

  bool valid() const { return static_cast<bool>(h_); }
  Handle release() { return std::exchange(h_, {}); }

  // Awaiting runs this coroutine nested inside the awaiting one.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<> outer) noexcept {
    h_.promise().continuation = outer;
    return h_;
  }
  void await_resume() {
    if (h_ && h_.promise().error) std::rethrow_exception(h_.promise().error);
  }

 private:
  Handle h_;
};

// Identifies a running coroutine for StopCoroutine; awaiting it waits until that coroutine has ended.
struct CoroutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const CoroutineHandle&) const = default;

  bool await_ready() const;
  void await_suspend(std::coroutine_handle<> h) const;
  void await_resume() const {}
};

enum class WaitKind { NextFrame, Seconds, Realtime, Until, EndOfFrame };

// Awaitables. Resumes happen after the Update pass (end of frame for WaitEndOfFrame).
struct WaitAwaiter {
  WaitKind kind;
  double amount = 0.0;
  std::function<bool()> predicate;

  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h);
  void await_resume() const noexcept {}
};

inline WaitAwaiter NextFrame() { return {WaitKind::NextFrame}; }
// Scaled game time.
inline WaitAwaiter WaitSeconds(float seconds) { return {WaitKind::Seconds, seconds}; }
// Unscaled real time.
inline WaitAwaiter WaitRealtime(float seconds) { return {WaitKind::Realtime, seconds}; }
// Checked once per frame from the next frame on.
// Name a capturing predicate before awaiting it: GCC 12 destroys a capturing lambda written inside the co_await
// expression twice (`co_await WaitUntil([s] {...})` frees s twice). `auto ready = [s] {...}; co_await
// WaitUntil(ready);` is safe, and so are lambdas that capture only `this`. A test scans the sources for this.
inline WaitAwaiter WaitUntil(std::function<bool()> predicate) { return {WaitKind::Until, 0.0, std::move(predicate)}; }
inline WaitAwaiter WaitWhile(std::function<bool()> predicate) {
  return {WaitKind::Until, 0.0, [p = std::move(predicate)] { return !p(); }};
}
inline WaitAwaiter WaitEndOfFrame() { return {WaitKind::EndOfFrame}; }

}  // namespace engine
