// Cost of the tweening library per frame: 10,000 concurrent tweens advanced by one engine frame (the frame's
// other phases are empty, so the figure is the animation phase), as plain moves, value tweens and sequences.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace {

using namespace engine;

constexpr int kTweens = 10000;
constexpr double kFrame = 1.0 / 60.0;

std::unique_ptr<Engine> NewEngine() {
  Debug::SetConsoleEnabled(false);
  return std::make_unique<Engine>();
}

std::vector<Transform*> Objects(int n) {
  std::vector<Transform*> out;
  out.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) out.push_back(GameObject::Create("t")->transform());
  return out;
}

void RunFrames(benchmark::State& state, Engine& eng) {
  eng.Frame(kFrame);  // the first frame reads every start value
  for (auto _ : state) eng.Frame(kFrame);
  state.counters["tweens"] = Tweens::PlayingCount();
  state.SetItemsProcessed(state.iterations() * kTweens);
}

void BM_Tween10kMovesPerFrame(benchmark::State& state) {
  auto eng = NewEngine();
  int i = 0;
  for (Transform* t : Objects(kTweens))
    DOMove(t, {static_cast<float>(i++ % 100), 5, 3}, 2.0f).SetEase(Ease::OutQuad).SetLoops(-1, LoopType::Yoyo);
  RunFrames(state, *eng);
}
BENCHMARK(BM_Tween10kMovesPerFrame)->Unit(benchmark::kMicrosecond);

void BM_Tween10kValueTweensPerFrame(benchmark::State& state) {
  auto eng = NewEngine();
  std::vector<float> values(kTweens, 0.0f);
  for (float& v : values)
    Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 2.0f).SetEase(Ease::InOutSine).SetLoops(-1);
  RunFrames(state, *eng);
  benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_Tween10kValueTweensPerFrame)->Unit(benchmark::kMicrosecond);

// 2,500 endless sequences of four tweens each (a move, a scale joined to it, a rotation, a callback).
void BM_Tween10kInSequencesPerFrame(benchmark::State& state) {
  auto eng = NewEngine();
  int calls = 0;
  std::vector<Transform*> objects = Objects(kTweens / 4);
  for (Transform* t : objects) {
    Sequence s = Sequence::Create();
    s.Append(DOLocalMoveY(t, 2, 0.5f))
        .Join(DOScale(t, 1.5f, 0.5f))
        .Append(DORotate(t, {0, 180, 0}, 0.5f))
        .Append(DOLocalMoveY(t, 0, 0.5f))
        .AppendCallback([&calls] { ++calls; })
        .SetLoops(-1);
  }
  RunFrames(state, *eng);
  state.counters["sequences"] = static_cast<double>(objects.size());
  benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_Tween10kInSequencesPerFrame)->Unit(benchmark::kMicrosecond);

// Making 10,000 short tweens and running them to completion (creation, startup, auto-kill, clean-up).
void BM_Tween10kCreateAndFinish(benchmark::State& state) {
  auto eng = NewEngine();
  std::vector<Transform*> objects = Objects(kTweens);
  for (auto _ : state) {
    for (Transform* t : objects) DOMoveX(t, 1, 0.05f);
    for (int f = 0; f < 4; ++f) eng->Frame(kFrame);
  }
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_Tween10kCreateAndFinish)->Unit(benchmark::kMillisecond);

}  // namespace
