#pragma once
#include <chrono>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <thread>

#include "Database.h"

namespace gss {

struct BatchLimits {
  size_t queue = 8192;  // requests waiting at most; a request that finds it full for a second is not stored
  size_t rows = 512;    // requests per transaction at most
  int flushMs = 1;      // the oldest waiting request is written after this long at most (0: as soon as the writer is free)
};

// The one writer of a process: requests' rows wait in a bounded queue and go to the database a batch per
// transaction. A request learns its outcome only once its batch is committed (or has failed).
class BatchWriter {
 public:
  BatchWriter(Database& db, BatchLimits limits);
  ~BatchWriter();
  BatchWriter(const BatchWriter&) = delete;
  BatchWriter& operator=(const BatchWriter&) = delete;

  // Queues the rows and waits until they are stored. Safe from any thread.
  Outcome Store(Work work);
  // From now on writes without waiting to gather a batch (the server is stopping; requests still come).
  void Hurry();
  // Writes everything still queued, then ends the writer; later Stores are not stored.
  void Stop();

 private:
  struct Pending {
    Work work;
    std::promise<Outcome> done;
    std::chrono::steady_clock::time_point queuedAt;
  };
  void Run();
  // Waits for a batch: the size limit, the oldest one's flush time, or the stop. Empty when stopped and drained.
  std::vector<Pending> Next();
  void Write(std::vector<Pending>& batch);

  Database& db_;
  BatchLimits limits_;
  std::mutex mutex_;
  std::condition_variable queued_, space_;
  std::deque<Pending> queue_;
  bool stopping_ = false;
  bool hurry_ = false;
  std::thread thread_;
};

}  // namespace gss
