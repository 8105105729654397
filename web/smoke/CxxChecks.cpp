/*
 * Exercises coroutines, exceptions that cross them, and number conversion, and returns a
 * description of the first part that gives a wrong result. Outer awaits many small tasks and then
 * one that throws; since nothing in the chain waits for an outside event, a single Run carries it
 * to its end. The conversions are then compared with fixed texts and values.
 */
#include "CxxChecks.h"

#include <charconv>
#include <coroutine>
#include <exception>
#include <stdexcept>
#include <utility>

namespace smoke {
namespace {

// A task that starts when awaited and hands control back to its awaiter when done, as engine::Coroutine does.
class Task {
 public:
  struct promise_type {
    std::coroutine_handle<> continuation;
    std::exception_ptr error;
    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    // Starting suspended lets await_suspend store the awaiter before the body runs, so even a task
    // that finishes at once knows where to return.
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct Final {
      bool await_ready() noexcept { return false; }
      // Returns the handle to resume instead of resuming it here, so the stack does not grow with
      // each finished task. The outermost task has no awaiter, and the no-op handle gives control
      // back to Run's caller.
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto next = h.promise().continuation;
        return next ? next : std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    // Suspending at the end keeps the frame alive, so done() and the stored error can still be
    // read until ~Task destroys it.
    Final final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };

  explicit Task(std::coroutine_handle<promise_type> h) : h_(h) {}
  // Empties the source, so only one Task destroys the frame.
  Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  ~Task() {
    if (h_) h_.destroy();
  }
  bool await_ready() const noexcept { return h_.done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<> outer) noexcept {
    h_.promise().continuation = outer;
    return h_;
  }
  // Rethrows in the awaiting coroutine, which is how Outer's catch block sees what Thrower threw.
  void await_resume() const {
    if (h_.promise().error) std::rethrow_exception(h_.promise().error);
  }
  void Run() const { h_.resume(); }
  bool Done() const { return h_.done(); }
  std::exception_ptr Error() const { return h_.promise().error; }

 private:
  std::coroutine_handle<promise_type> h_;
};

// Adds depth + 1 to count: Leaf(3) runs at depths 3, 2, 1 and 0, so it adds 4.
Task Leaf(int depth, int& count) {
  ++count;
  if (depth == 0) co_return;
  co_await Leaf(depth - 1, count);
}

Task Thrower() {
  co_await std::suspend_never{};
  throw std::runtime_error("page 'ui' is damaged");
}

Task Outer(int& count, std::string& caught) {
  // Each round finishes without leaving Outer, so transfers that were not tail calls would pile up
  // on the stack over the 20000 rounds.
  for (int i = 0; i < 20000; ++i) co_await Leaf(3, count);
  try {
    co_await Thrower();
  } catch (const std::runtime_error& e) {
    caught = e.what();
  }
}

template <class F>
std::string Text(F v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

template <class F>
std::string Fixed(F v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  return std::string(buf, r.ptr);
}

}  // namespace

std::string CxxFailure() {
  int count = 0;
  std::string caught;
  Task outer = Outer(count, caught);
  outer.Run();
  // 20000 rounds of 4 steps make 80000.
  if (!outer.Done() || count != 80000) return "coroutines (" + std::to_string(count) + " steps)";
  if (caught != "page 'ui' is damaged") return "exceptions";

  // What libstdc++ writes on the desktop for the same values.
  std::string text = Text(0.3f) + " " + Text(1e-4) + " " + Text(123456789.f) + " " + Text(1e22) + " " + Text(-0.0) +
                     " " + Text(0.1 + 0.2) + " " + Text(5e-324) + " " + Text(100.0) + " " + Fixed(2.5f) + " " +
                     Fixed(1e-7f);
  // Without a format, to_chars writes the shortest text that reads back to the same value in its
  // type: 123456789.f is stored as 123456792, and 0.1 + 0.2 needs all 17 digits.
  if (text != "0.3 1e-04 123456792 1e+22 -0 0.30000000000000004 5e-324 100 2.5 0.0000001") return "to_chars: " + text;
  float f = 0;
  const std::string subnormal = "1.17549435e-38";
  auto r = std::from_chars(subnormal.data(), subnormal.data() + subnormal.size(), f);
  // Parsing must use up the whole text and give exactly the same float, here at the lower end of
  // the normal range.
  if (r.ec != std::errc() || r.ptr != subnormal.data() + subnormal.size() || f != 1.17549435e-38f) return "from_chars";
  return "";
}

}  // namespace smoke
