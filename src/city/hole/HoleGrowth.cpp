/*
 * Turns a hole's size level into collider sizes, label sizes and a growth animation. The functions
 * are static and keep no state, so callers pass in the level and the objects to change. Sizes for
 * physics are worked out in one step, while the label and the visuals move to their new size over
 * several frames.
 */
#include "city/hole/HoleGrowth.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Text.h"

namespace City {

// Level 1 gives index 0. Level 15 gives 11, so levels past the tables reuse the last row, and
// level 0 or below uses the first.
int HoleGrowth::LevelIndex(int level) { return std::clamp(level - 1, 0, kLevels - 1); }

float HoleGrowth::ColliderRadius(int level) {
  float l = static_cast<float>(level);
  // Grows slightly faster than the level itself: level 10 gives 10 * 1.1 = 11.
  return l * (1.0f + l / 100.0f);
}

void HoleGrowth::SizeEatTrigger(engine::BoxCollider* eat, int level) {
  if (!eat) return;
  float l = static_cast<float>(level);
  eat->SetSize({3 * l, eat->size().y, 3 * l});
}

int HoleGrowth::GetSizeByLev(int curLev, int maxLev, float targetMin, float targetMax) {
  // A maxLev of zero or less counts as full progress, which also avoids a division by zero. Level
  // 3 of 12 between 20 and 80 gives 20 + 60 * 0.25 = 35.
  float t = maxLev <= 0 ? 1.0f : std::clamp(static_cast<float>(curLev) / static_cast<float>(maxLev), 0.0f, 1.0f);
  return static_cast<int>(targetMin + (targetMax - targetMin) * t);
}

void HoleGrowth::TweenNameLabel(engine::Text* label, int level, int maxLevel) {
  if (!label) return;
  engine::DOFontSize(label, GetSizeByLev(level, maxLevel, 20, 80), 1.0f).SetEase(engine::Ease::OutQuart);
  engine::DOLocalMove(label->transform(), {0, static_cast<float>(GetSizeByLev(level, maxLevel, 20, 90)), 0}, 1.0f)
      .SetEase(engine::Ease::OutQuart);
}

engine::Coroutine HoleGrowth::Grow(engine::Ref<engine::Transform> visuals, int level,
                                   engine::Ref<engine::Transform> camera, engine::Vector3 cameraTo) {
  // The start values are read once, so that every step interpolates from the same point and not
  // from the previous step's result.
  engine::Vector3 camFrom = camera ? camera->localPosition() : engine::Vector3();
  engine::Vector3 scaleFrom = visuals ? visuals->localScale() : engine::Vector3(1, 1, 1);
  engine::Vector3 scaleTo{static_cast<float>(level), 1, static_cast<float>(level)};
  // The factor 2 makes the growth last about half a second. With frames of 0.15 s, t runs 0, 0.3,
  // 0.6, 0.9 and then ends at 1.2, so the last step set is 90% of the way.
  for (float t = 0; t < 1; t += 2 * engine::Time::deltaTime()) {
    if (camera) camera->SetLocalPosition(engine::Vector3::Lerp(camFrom, cameraTo, t));
    if (visuals) visuals->SetLocalScale(engine::Vector3::Lerp(scaleFrom, scaleTo, t));
    co_await engine::NextFrame();
  }
}

}  // namespace City
