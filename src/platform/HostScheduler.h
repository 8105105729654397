#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace platform {

// When a simulated host answers: after a delay of unscaled time, and never in the frame it was asked. Answers
// run on the main thread after input, in the order they fall due (ties: the order they were asked).
class HostScheduler final : public engine::EngineSystem {
 public:
  // On the current engine.
  static void After(double seconds, std::function<void()> answer);

  void OnInputSampled() override;

 private:
  struct Entry {
    double due;
    int64_t askedFrame;
    uint64_t seq;
    std::function<void()> answer;
  };
  std::vector<Entry> entries_;
  uint64_t seq_ = 0;
};

}  // namespace platform
