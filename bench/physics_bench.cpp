// Cost of physics in the game's pattern: a floor with 1,000 obstacle bodies and a hole that roams over them,
// asks one sphere overlap per frame for what it can capture, moves captures to a layer the floor ignores and
// pulls them down with velocity changes every fixed step. Swallowed obstacles come back where they stood, so the
// load stays steady. Figures: one fixed step (pull + simulation + callbacks), one capture query, one whole frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using namespace engine;

constexpr float kStep = 0.02f;
constexpr float kHoleRadius = 2.5f;
constexpr float kPullChange = 0.6f;  // velocity change per step towards the hole
constexpr float kDropChange = 3.0f;  // and down, once over it

class Field {
 public:
  explicit Field(int obstacles) {
    obstacleLayer_ = LayerMask::NameToLayer("Obstacle");
    swallowedLayer_ = LayerMask::NameToLayer("Swallowed");
    GameObject* floor = GameObject::Create("Floor");
    floor->SetLayer(LayerMask::NameToLayer("Ground"));
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({200, 1, 200});
    int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(obstacles))));
    for (int i = 0; i < obstacles; ++i) {
      GameObject* g = GameObject::Create("Obstacle");
      g->SetLayer(obstacleLayer_);
      Vector3 home{(static_cast<float>(i % side) - side * 0.5f) * 2.0f, 0.5f,
                   (static_cast<float>(i / side) - side * 0.5f) * 2.0f};
      g->transform()->SetPosition(home);
      if (i % 3 == 0)
        g->AddComponent<SphereCollider>();
      else
        g->AddComponent<BoxCollider>();
      homes_.push_back(home);
      bodies_.push_back(g->AddComponent<Rigidbody>());
      captured_.push_back(false);
    }
    hole_ = GameObject::Create("Hole");
    // Let the field settle (most obstacles go to sleep, as they do in a level before the hole arrives).
    for (int i = 0; i < 150; ++i) Engine::current().Frame(kStep);
  }

  // Per frame: move the hole along its loop and capture what the query returns.
  void Capture(float dt) {
    angle_ += dt * 0.4f;
    hole_->transform()->SetPosition({std::cos(angle_) * 20.0f, 0, std::sin(angle_) * 20.0f});
    auto start = std::chrono::steady_clock::now();
    std::vector<Collider*> found = Physics::OverlapSphere(hole_->transform()->position(), kHoleRadius,
                                                          1 << obstacleLayer_);
    queryNs_ += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    ++queries_;
    for (Collider* c : found) {
      Rigidbody* rb = c->attachedRigidbody();
      size_t i = Index(rb);
      if (i == bodies_.size() || captured_[i]) continue;
      captured_[i] = true;
      c->gameObject()->SetLayer(swallowedLayer_);
    }
  }

  // Per fixed step: pull captures towards the hole and down; fallen ones go home.
  void Pull() {
    Vector3 h = hole_->transform()->position();
    for (size_t i = 0; i < bodies_.size(); ++i) {
      if (!captured_[i]) continue;
      Rigidbody* rb = bodies_[i];
      Vector3 p = rb->transform()->position();
      if (p.y < -3.0f) {
        captured_[i] = false;
        rb->gameObject()->SetLayer(obstacleLayer_);
        rb->transform()->SetPositionAndRotation(homes_[i], Quaternion::identity());
        rb->SetVelocity(Vector3::zero());
        rb->SetAngularVelocity(Vector3::zero());
        continue;
      }
      Vector3 d{h.x - p.x, 0, h.z - p.z};
      if (d.sqrMagnitude() < 1.0f)
        rb->AddForce(Vector3{0, -kDropChange, 0}, ForceMode::VelocityChange);
      else
        rb->AddForce(d.normalized() * kPullChange, ForceMode::VelocityChange);
    }
  }

  void FixedStep() {
    Pull();
    PhysicsWorld::Get().OnFixedStep(kStep);
  }

  void WakeAll() {
    for (Rigidbody* rb : bodies_) rb->WakeUp();
  }

  int awake() const {
    int n = 0;
    for (Rigidbody* rb : bodies_) n += rb->IsSleeping() ? 0 : 1;
    return n;
  }
  int captured() const {
    int n = 0;
    for (bool c : captured_) n += c ? 1 : 0;
    return n;
  }
  double meanQueryNs() const { return queries_ ? queryNs_ / static_cast<double>(queries_) : 0.0; }

 private:
  size_t Index(Rigidbody* rb) const {
    for (size_t i = 0; i < bodies_.size(); ++i)
      if (bodies_[i] == rb) return i;
    return bodies_.size();
  }

  int obstacleLayer_ = 0, swallowedLayer_ = 0;
  GameObject* hole_ = nullptr;
  std::vector<Rigidbody*> bodies_;
  std::vector<Vector3> homes_;
  std::vector<bool> captured_;
  float angle_ = 0;
  double queryNs_ = 0;
  long queries_ = 0;
};

void Report(benchmark::State& state, const Field& field) {
  state.counters["awake"] = field.awake();
  state.counters["captured"] = field.captured();
}

// One fixed step: the pull over the captured bodies, the simulation step, the write-back and the callbacks.
// Second argument 1: every obstacle kept awake (the worst case, as at the start of a level).
void BM_PhysicsFixedStep(benchmark::State& state) {
  Engine eng;
  Field field(static_cast<int>(state.range(0)));
  bool allAwake = state.range(1) != 0;
  for (auto _ : state) {
    state.PauseTiming();
    field.Capture(kStep);
    if (allAwake) field.WakeAll();
    state.ResumeTiming();
    field.FixedStep();
  }
  Report(state, field);
}
BENCHMARK(BM_PhysicsFixedStep)->Args({1000, 0})->Args({1000, 1})->Unit(benchmark::kMicrosecond);

// The hole's capture query, with the world moving between queries as it does in play.
void BM_PhysicsCaptureQuery(benchmark::State& state) {
  Engine eng;
  Field field(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    field.FixedStep();
    state.ResumeTiming();
    field.Capture(kStep);
  }
  Report(state, field);
}
BENCHMARK(BM_PhysicsCaptureQuery)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A whole frame at 60 fps through the engine's loop (fixed steps from the accumulator), with the query's own
// share reported as query_us.
class HoleDriver : public Component {
 public:
  Field* field = nullptr;

 protected:
  void Update() override { field->Capture(Time::deltaTime()); }
  void FixedUpdate() override { field->Pull(); }
};

void BM_PhysicsFrame(benchmark::State& state) {
  Engine eng;
  Field field(static_cast<int>(state.range(0)));
  GameObject::Create("Driver")->AddComponent<HoleDriver>()->field = &field;
  for (auto _ : state) eng.Frame(1.0 / 60.0);
  Report(state, field);
  state.counters["query_us"] = field.meanQueryNs() / 1000.0;
}
BENCHMARK(BM_PhysicsFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
