#include "BatchWriter.h"

#include <iostream>

namespace gss {

using Clock = std::chrono::steady_clock;

BatchWriter::BatchWriter(Database& db, BatchLimits limits) : db_(db), limits_(limits), thread_([this] { Run(); }) {}

BatchWriter::~BatchWriter() { Stop(); }

Outcome BatchWriter::Store(Work work) {
  std::future<Outcome> outcome;
  {
    std::unique_lock<std::mutex> lock(mutex_);
    bool room = space_.wait_for(lock, std::chrono::seconds(1),
                                [this] { return stopping_ || queue_.size() < limits_.queue; });
    if (!room || stopping_) return Outcome{};
    queue_.push_back(Pending{std::move(work), {}, Clock::now()});
    outcome = queue_.back().done.get_future();
  }
  queued_.notify_one();
  return outcome.get();
}

void BatchWriter::Hurry() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    hurry_ = true;
  }
  queued_.notify_all();
}

void BatchWriter::Stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  queued_.notify_all();
  space_.notify_all();
  if (thread_.joinable()) thread_.join();
}

std::vector<BatchWriter::Pending> BatchWriter::Next() {
  std::unique_lock<std::mutex> lock(mutex_);
  queued_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
  if (queue_.empty()) return {};
  Clock::time_point due = queue_.front().queuedAt + std::chrono::milliseconds(limits_.flushMs);
  queued_.wait_until(lock, due, [this] { return stopping_ || hurry_ || queue_.size() >= limits_.rows; });
  std::vector<Pending> batch;
  size_t n = std::min(queue_.size(), limits_.rows);
  batch.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    batch.push_back(std::move(queue_.front()));
    queue_.pop_front();
  }
  lock.unlock();
  space_.notify_all();
  return batch;
}

void BatchWriter::Run() {
  for (std::vector<Pending> batch = Next(); !batch.empty(); batch = Next()) Write(batch);
}

void BatchWriter::Write(std::vector<Pending>& batch) {
  std::vector<const Work*> works;
  for (const Pending& p : batch) works.push_back(&p.work);
  std::vector<int64_t> uids;
  Stored stored = db_.Write(works, uids);
  if (stored == Stored::No && batch.size() > 1 && db_.available()) {
    // One bad row must not cost the others theirs: each alone, once more (not while the database is away).
    for (Pending& p : batch) {
      std::vector<Pending> one;
      one.push_back(std::move(p));
      Write(one);
    }
    return;
  }
  if (stored != Stored::Yes)
    std::cerr << "maw-gss: " << batch.size() << (stored == Stored::No ? " requests not stored: " : " requests not confirmed: ")
              << db_.lastError() << "\n";
  size_t next = 0;
  for (Pending& p : batch) {
    Outcome o{stored, 0};
    if (stored == Stored::Yes && p.work.user) o.uid = uids[next++];
    p.done.set_value(o);
  }
}

}  // namespace gss
