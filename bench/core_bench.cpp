// Frame-loop and template costs of the engine core.
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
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

// One field of each common kind, for the copy benchmark (copies write every field and read it back).
class Mixed : public engine::Component {
 public:
  enum class Mode { Off, On };
  int count = 3;
  bool flag = true;
  Mode mode = Mode::On;
  std::string label = "mixed";
  engine::Vector3 offset{1, 2, 3};
  engine::Color tint{0.5f, 0.25f, 1, 1};
  std::vector<float> weights{0.1f, 0.2f, 0.3f};
  std::array<int, 3> slots{1, 2, 3};
  engine::Ref<engine::GameObject> owner;
  engine::Ref<engine::Transform> anchor;
};

MAW_COMPONENT(Spinner) { c.Field("speed", &Spinner::speed); }
MAW_COMPONENT(Idle) {}
MAW_COMPONENT(Mixed) {
  c.Field("count", &Mixed::count)
      .Field("flag", &Mixed::flag)
      .Field("mode", &Mixed::mode)
      .Field("label", &Mixed::label)
      .Field("offset", &Mixed::offset)
      .Field("tint", &Mixed::tint)
      .Field("weights", &Mixed::weights)
      .Field("slots", &Mixed::slots)
      .Field("owner", &Mixed::owner)
      .Field("anchor", &Mixed::anchor);
}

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

// A 1,000-object tree: 10 groups of 99 children, child(g, i) the i-th child of group g.
template <class Child>
nlohmann::json TenGroupsOf99(Child child) {
  nlohmann::json root = {{"name", "Big"}, {"children", nlohmann::json::array()}};
  for (int g = 0; g < 10; ++g) {
    nlohmann::json group = {{"name", "g" + std::to_string(g)}, {"children", nlohmann::json::array()}};
    for (int i = 0; i < 99; ++i) group["children"].push_back(child(g, i));
    root["children"].push_back(group);
  }
  return root;
}

// Times make(), a copy of a 1,000-object tree; each copy is destroyed outside the timing.
template <class Make>
void TimeCopies(benchmark::State& state, Make make) {
  for (auto _ : state) {
    engine::GameObject* go = make();
    benchmark::DoNotOptimize(go);
    state.PauseTiming();
    engine::Object::DestroyImmediate(go);
    state.ResumeTiming();
  }
  state.counters["objects"] = 1000;
}

// Instantiating (and then destroying) a 1,000-object template, one component each.
void BM_Instantiate1000ObjectTemplate(benchmark::State& state) {
  engine::Debug::SetConsoleEnabled(false);
  engine::Engine eng;
  nlohmann::json root = TenGroupsOf99([](int g, int i) -> nlohmann::json {
    return {{"name", "c" + std::to_string(i)},
            {"transform", {{"position", {i, 0, g}}, {"rotation", {0, i, 0}}}},
            {"components", {{{"type", "Spinner"}, {"speed", i}}}}};
  });
  auto tpl = engine::Template::FromJson(root, "bench");
  TimeCopies(state, [&] { return tpl->Instantiate(nullptr); });
}
BENCHMARK(BM_Instantiate1000ObjectTemplate)->Unit(benchmark::kMillisecond);

// Copying a live 1,000-object tree (as object pools do): every field is written out and read back.
void BM_Copy1000ObjectLiveTree(benchmark::State& state) {
  engine::Debug::SetConsoleEnabled(false);
  engine::Engine eng;
  nlohmann::json root = TenGroupsOf99([](int g, int i) -> nlohmann::json {
    nlohmann::json mixed = {{"type", "Mixed"}, {"count", i}, {"owner", {{"ref", ""}}}, {"anchor", {{"ref", "g0"}}}};
    return {{"name", "c" + std::to_string(i)},
            {"transform", {{"position", {i, 0, g}}}},
            {"components", {{{"type", "Spinner"}, {"speed", i}}, mixed}}};
  });
  engine::GameObject* original = engine::Template::FromJson(root, "bench")->Instantiate(nullptr);
  TimeCopies(state, [&] { return engine::Object::Instantiate(original); });
}
BENCHMARK(BM_Copy1000ObjectLiveTree)->Unit(benchmark::kMillisecond);

}  // namespace
