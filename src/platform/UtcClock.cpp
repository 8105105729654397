/*
 * Keeps a UTC clock that reads the system time once and then advances with the engine's unscaled
 * time.
 */
#include "platform/UtcClock.h"

#include <chrono>
#include <cmath>
#include <optional>

#include "engine/core/Engine.h"

namespace platform {

namespace {
std::optional<int64_t>& Start() {
  static std::optional<int64_t> start;  // the instant of unscaled time 0
  return start;
}
int64_t EngineMillis() {
  engine::Engine* e = engine::Engine::currentOrNull();
  return e ? std::llround(e->time().unscaledTime * 1000.0) : 0;
}
}  // namespace

int64_t UtcNowMillis() {
  if (!Start()) {
    using namespace std::chrono;
    int64_t wall = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    // For example, a wall time of 100000 ms at 2.5 s of unscaled time gives a start of 97500; at
    // 4.0 s the clock then reads 101500.
    Start() = wall - EngineMillis();
  }
  return *Start() + EngineMillis();
}

void SetUtcClockStart(int64_t millisAtEngineStart) { Start() = millisAtEngineStart; }
void ResetUtcClock() { Start().reset(); }

}  // namespace platform
