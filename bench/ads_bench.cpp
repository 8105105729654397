// The ads layer's timer walk: one frame with 1,000 live timers.
#include <benchmark/benchmark.h>

#include "ads/NimbTimer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

// 1,000 endless timers of different periods (a few fire each frame); the walk itself is what is measured.
void BM_NimbTimerFrameWith1000Timers(benchmark::State& state) {
  engine::Debug::SetConsoleEnabled(false);
  engine::Engine eng;
  nimb::NimbTimer::Reset();
  int fired = 0;
  for (int i = 0; i < 1000; ++i) nimb::NimbTimer::SetInterval(0.5f + 0.01f * static_cast<float>(i % 200), [&fired] { ++fired; }, -1);
  for (auto _ : state) nimb::NimbTimer::Advance(1.0f / 60);
  benchmark::DoNotOptimize(fired);
  state.counters["timers"] = static_cast<double>(nimb::NimbTimer::count());
  nimb::NimbTimer::Reset();
}
BENCHMARK(BM_NimbTimerFrameWith1000Timers)->Unit(benchmark::kMicrosecond);

}  // namespace
