// Frame-loop and template costs of the engine core.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Template.h"

namespace {

// Times two engine costs: a frame in which many components turn their objects, and the copying of
// a large object tree from a template. Both benchmarks use Spinner, added directly in the first
// and by its type name in the second.
class Spinner : public engine::Component {
 public:
  float speed = 90.0f;

 protected:
  // The step is fixed rather than scaled by frame time: at the default speed, 90 * 0.016 = 1.44
  // about y per call.
  void Update() override { transform()->Rotate({0, speed * 0.016f, 0}); }
};

class Idle : public engine::Component {};

// The template JSON below relies on these names, "Spinner" as the type and "speed" as its field.
MAW_COMPONENT(Spinner) { c.Field("speed", &Spinner::speed); }
MAW_COMPONENT(Idle) {}

// One frame of 10,000 objects, each with a component that updates its transform.
void BM_FrameWith10kUpdatingObjects(benchmark::State& state) {
  engine::Debug::SetConsoleEnabled(false);
  engine::Engine eng;
  for (int i = 0; i < 10000; ++i) {
    auto* go = engine::GameObject::Create("o" + std::to_string(i));
    go->AddComponent<Spinner>();
    go->AddComponent<Idle>();
  }
  // One frame runs untimed, so first-frame work stays out of the figures.
  eng.Frame(1.0 / 60);
  for (auto _ : state) eng.Frame(1.0 / 60);
  state.counters["objects"] = 10000;
}
BENCHMARK(BM_FrameWith10kUpdatingObjects)->Unit(benchmark::kMicrosecond);

// Instantiating (and then destroying) a 1,000-object template: 10 groups of 99 children, one component each.
void BM_Instantiate1000ObjectTemplate(benchmark::State& state) {
  engine::Debug::SetConsoleEnabled(false);
  engine::Engine eng;
  nlohmann::json root = {{"name", "Big"}, {"children", nlohmann::json::array()}};
  for (int g = 0; g < 10; ++g) {
    nlohmann::json group = {{"name", "g" + std::to_string(g)}, {"children", nlohmann::json::array()}};
    for (int i = 0; i < 99; ++i) {
      // Child 5 of group 2 sits at (5, 0, 2) with speed 5 in place of the default 90.
      group["children"].push_back({{"name", "c" + std::to_string(i)},
                                   {"transform", {{"position", {i, 0, g}}, {"rotation", {0, i, 0}}}},
                                   {"components", {{{"type", "Spinner"}, {"speed", i}}}}});
    }
    root["children"].push_back(group);
  }
  auto tpl = engine::Template::FromJson(root, "bench");
  for (auto _ : state) {
    engine::GameObject* go = tpl->Instantiate(nullptr);
    benchmark::DoNotOptimize(go);
    // Destruction is untimed, yet needed each pass, or copies would pile up in the engine.
    state.PauseTiming();
    engine::Object::DestroyImmediate(go);
    state.ResumeTiming();
  }
  state.counters["objects"] = 1000;
}
BENCHMARK(BM_Instantiate1000ObjectTemplate)->Unit(benchmark::kMillisecond);

}  // namespace
