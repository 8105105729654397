#pragma once
#include <httplib.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace gss {

// The HTTP library's connection workers: a thread per connection being served, started when every thread is busy,
// up to a bound. Connections that hold a worker without sending (half-open ones) cost a thread each until their
// timeout, never the others' answers; past the bound, connections wait for a free thread.
class WorkerPool : public httplib::TaskQueue {
 public:
  explicit WorkerPool(size_t maxThreads);
  ~WorkerPool() override;
  void enqueue(std::function<void()> fn) override;
  // Serves what is queued, then joins every thread.
  void shutdown() override;

 private:
  void Work();

  size_t max_;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> jobs_;
  std::vector<std::thread> threads_;
  size_t idle_ = 0;
  bool stopping_ = false;
};

}  // namespace gss
