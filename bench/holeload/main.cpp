// maw-holeload: the game's capture pattern reduced to the bone, as a workload that another engine can run from
// the same description and compare side by side.
//
//   a static floor box, half extents (100, 0.5, 100), centre (0, -0.5, 0);
//   1,000 kinematic box bodies on the obstacle layer, half extents 0.3, centres at y = 0.3 and x, z uniform in
//   [-40, 40] (mt19937 seeded with 20240501, each coordinate drawn as x then z: u / 2^32 * 80 - 40);
//   every fixed step of 0.02 s a point moves by (0.2, 0, 0.1), wrapping from above 40 to -40 on each axis; one
//   sphere overlap of radius 3 there against the obstacle layer, at most 64 results; every kinematic body it
//   returns becomes dynamic on a layer that collides with nothing, and falls away.
//
// 3,000 fixed steps after set-up, then one line: frames=3000 wall=SECONDS simratio=R (simulated seconds per wall
// second, set-up excluded). Game code only: objects, bodies, colliders, layers and Physics::OverlapSphere, driven
// by the engine's own frame loop.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace {

using namespace engine;

constexpr int kBodies = 1000;
constexpr int kSteps = 3000;
constexpr float kStep = 0.02f;
constexpr float kField = 40.0f;
constexpr float kRadius = 3.0f;
constexpr size_t kMaxResults = 64;
constexpr uint32_t kSeed = 20240501;
// Nothing in the project uses it: the workload makes it collide with nothing.
constexpr int kFallLayer = 31;

float Wrap(float v) { return v > kField ? v - 2.0f * kField : v; }

// The roaming point: one query per fixed step, captures become falling bodies.
class Capturer : public Component {
 public:
  int obstacleMask = 0;
  int steps = 0;
  long captured = 0;

 protected:
  void FixedUpdate() override {
    if (steps >= kSteps) return;
    ++steps;
    point_ = {Wrap(point_.x + 0.2f), 0.0f, Wrap(point_.z + 0.1f)};
    std::vector<Collider*> found = Physics::OverlapSphere(point_, kRadius, obstacleMask);
    size_t n = found.size() < kMaxResults ? found.size() : kMaxResults;
    for (size_t i = 0; i < n; ++i) {
      Rigidbody* rb = found[i]->attachedRigidbody();
      if (!rb || !rb->isKinematic()) continue;
      rb->SetIsKinematic(false);
      rb->gameObject()->SetLayer(kFallLayer);
      ++captured;
    }
  }

 private:
  Vector3 point_;
};

float Draw(std::mt19937& rng) {
  return static_cast<float>(static_cast<double>(rng()) / 4294967296.0 * 2.0 * kField - kField);
}

void BuildField() {
  GameObject* floor = GameObject::Create("Floor");
  floor->transform()->SetPosition({0, -0.5f, 0});
  floor->AddComponent<BoxCollider>()->SetSize({200, 1, 200});

  int obstacle = LayerMask::NameToLayer("Obstacle");
  std::mt19937 rng(kSeed);
  for (int i = 0; i < kBodies; ++i) {
    GameObject* g = GameObject::Create("Box");
    g->SetLayer(obstacle);
    float x = Draw(rng);
    float z = Draw(rng);
    g->transform()->SetPosition({x, 0.3f, z});
    g->AddComponent<BoxCollider>()->SetSize({0.6f, 0.6f, 0.6f});
    g->AddComponent<Rigidbody>()->SetIsKinematic(true);
  }
  for (int layer = 0; layer < 32; ++layer) Physics::IgnoreLayerCollision(kFallLayer, layer, true);
}

}  // namespace

int main() {
  Debug::SetConsoleEnabled(false);
  Engine eng;
  BuildField();
  Capturer* capturer = GameObject::Create("Capturer")->AddComponent<Capturer>();
  capturer->obstacleMask = 1 << LayerMask::NameToLayer("Obstacle");
  // Set-up ends with the bodies in the physics world and the pending starts run.
  Physics::SyncTransforms();
  eng.Frame(0.0);

  auto start = std::chrono::steady_clock::now();
  while (capturer->steps < kSteps) eng.Frame(kStep);
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  double simulated = kSteps * static_cast<double>(kStep);
  std::printf("frames=%d wall=%.3f simratio=%.1f\n", kSteps, wall, simulated / wall);
  std::fprintf(stderr, "maw-holeload: %ld bodies captured\n", capturer->captured);
  return 0;
}
