#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {
class GameObject;
}

namespace classic {

class GameRootCtrl;
class ObstaclesCtrl;

// How a simple player steers the hole (for the autoplay bot and the benchmarks): towards the nearest obstacle of
// the layout that it can take (one that fits, or one already captured and lying on the rim), else towards the
// nearest one. Ones right under the hole are being pulled in: aiming at them only makes the stick jitter. The
// layout's obstacles are listed once per layout.
class HoleAutopilot {
 public:
  static constexpr float kUnderHole = 0.6f;  // world units

  // A unit stick direction, or zero when the field is empty or no run is on.
  engine::Vector2 Direction(const GameRootCtrl& root);

 private:
  engine::Ref<engine::GameObject> layout_;
  std::vector<engine::Ref<ObstaclesCtrl>> obstacles_;
};

}  // namespace classic
