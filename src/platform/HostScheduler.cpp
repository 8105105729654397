/*
 * Delivers delayed answers from the frame loop: After queues a callback on the current engine, and
 * OnInputSampled runs those that are due, in order of due time.
 */
#include "platform/HostScheduler.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace platform {

void HostScheduler::After(double seconds, std::function<void()> answer) {
  engine::Engine& e = engine::Engine::current();
  HostScheduler& s = e.GetSystem<HostScheduler>();
  s.entries_.push_back({e.time().unscaledTime + std::max(0.0, seconds), e.time().frameCount, s.seq_++,
                        std::move(answer)});
}

void HostScheduler::OnInputSampled() {
  engine::Engine& e = engine::Engine::current();
  // The small margin keeps rounding in the time sum from delaying an answer by a frame.
  const double now = e.time().unscaledTime + 1e-9;
  const int64_t frame = e.time().frameCount;
  std::vector<Entry> due;
  for (auto it = entries_.begin(); it != entries_.end();) {
    // Even a delay of 0 waits for the next frame.
    if (it->due <= now && it->askedFrame < frame) {
      due.push_back(std::move(*it));
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
  // Equal due times keep the order of asking through seq.
  std::sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) {
    return a.due != b.due ? a.due < b.due : a.seq < b.seq;
  });
  // An answer may ask again; that one waits for a later frame.
  for (Entry& entry : due) entry.answer();
}

}  // namespace platform
