#pragma once
#include <coroutine>
#include <exception>
#include <string>
#include <utility>

namespace classic {

// A page-load sequence of the page manager: a coroutine that yields the name of the page it waits for
// ("Android" for the main page). The page manager resumes it once per frame while that page is in.
//   PageLoadSequence Load() { co_yield "Android"; ...; co_yield page; callback(); }
class PageLoadSequence {
 public:
  struct promise_type {
    std::string awaited;
    std::exception_ptr error;

    PageLoadSequence get_return_object() {
      return PageLoadSequence(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    std::suspend_always yield_value(std::string page) {
      awaited = std::move(page);
      return {};
    }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };

  PageLoadSequence() = default;
  PageLoadSequence(PageLoadSequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  PageLoadSequence& operator=(PageLoadSequence&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  PageLoadSequence(const PageLoadSequence&) = delete;
  PageLoadSequence& operator=(const PageLoadSequence&) = delete;
  ~PageLoadSequence() {
    if (h_) h_.destroy();
  }

  // Runs to the next wait (or the end); rethrows what the sequence threw. False once it has ended.
  bool MoveNext() {
    if (!h_ || h_.done()) return false;
    h_.resume();
    if (h_.promise().error) std::rethrow_exception(std::exchange(h_.promise().error, {}));
    return !h_.done();
  }
  bool done() const { return !h_ || h_.done(); }
  // The page name the sequence waits for.
  const std::string& Current() const { return h_.promise().awaited; }

 private:
  explicit PageLoadSequence(std::coroutine_handle<promise_type> h) : h_(h) {}
  std::coroutine_handle<promise_type> h_;
};

}  // namespace classic
