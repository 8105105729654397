#pragma once
#include "engine/core/Ref.h"
#include "engine/coroutine/Coroutine.h"
#include "engine/math/Vector3.h"

namespace engine {
class BoxCollider;
class Text;
class Transform;
}  // namespace engine

namespace City {

// What the player's hole and the AI holes do alike when they grow.
struct HoleGrowth {
  // Size levels with a row in the holes' per-level tables.
  static constexpr int kLevels = 12;
  // Index into the per-level tables: level - 1 within 0..kLevels - 1.
  static int LevelIndex(int level);
  // The radius of a hole's sphere colliders (body, detector, the other-hole trigger) at the level.
  static float ColliderRadius(int level);
  // The swallow trigger at the level: 3 x level across, its height kept.
  static void SizeEatTrigger(engine::BoxCollider* eat, int level);
  // Linear from targetMin to targetMax at curLev / maxLev (clamped to 0..1), truncated towards zero.
  static int GetSizeByLev(int curLev, int maxLev, float targetMin, float targetMax);
  // The name label's font size and height for the level, each over 1 s (ease out quartic).
  static void TweenNameLabel(engine::Text* label, int level, int maxLevel);
  // The visuals from their scale to (level, 1, level) and the camera (when given) from its local position to
  // cameraTo, at t += 2 x frame time per frame; ends on the first frame with t >= 1, without a further step.
  static engine::Coroutine Grow(engine::Ref<engine::Transform> visuals, int level, engine::Ref<engine::Transform> camera,
                                engine::Vector3 cameraTo);
};

}  // namespace City
