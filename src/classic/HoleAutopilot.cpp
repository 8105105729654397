/*
 * Scans the current layout for the nearest obstacle in each of two classes, those the hole can
 * take and those too big for it, and returns the unit direction on the ground plane to the one
 * preferred. The obstacle list is kept between calls and rebuilt when the root holds another
 * layout, so objects added to a layout later are not seen.
 */
#include "classic/HoleAutopilot.h"

#include <limits>

#include "classic/Common.h"
#include "classic/GameRootCtrl.h"
#include "classic/ObstaclesCtrl.h"
#include "classic/PlayerControler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace classic {

engine::Vector2 HoleAutopilot::Direction(const GameRootCtrl& root) {
  const Common& common = Common::Instance();
  if (!common._isGame || !root._curLevel || !root._playerControler) return {0, 0};
  if (layout_.get() != root._curLevel.get()) {
    layout_ = root._curLevel;
    obstacles_.clear();
    for (engine::Transform* t : layout_->transform()->children())
      if (auto* o = t->gameObject()->GetComponent<ObstaclesCtrl>()) obstacles_.emplace_back(o);
  }
  engine::Vector3 hole = root._playerControler->transform()->position();
  constexpr float kNone = std::numeric_limits<float>::max();
  engine::Vector3 best[2];
  float bestD[2] = {kNone, kNone};
  for (const auto& ref : obstacles_) {
    ObstaclesCtrl* obstacle = ref.get();
    if (!obstacle || !obstacle->gameObject()->activeSelf()) continue;
    engine::Vector3 p = obstacle->transform()->position();
    float d = (p.x - hole.x) * (p.x - hole.x) + (p.z - hole.z) * (p.z - hole.z);
    // Distances stay squared: the limit is 0.36, so an obstacle 0.5 away (0.25) is skipped.
    if (d < kUnderHole * kUnderHole) continue;
    // Captured ones still lying on the rim are taken by moving over them.
    bool captured = obstacle->gameObject()->layer() == PlayerControler::kCapturedLayer;
    // Slot 0 is for what can be taken, slot 1 for the rest: size 3 against a hole of size 2 goes
    // to slot 1 unless captured.
    int fits = captured || static_cast<float>(obstacle->_bodySize) <= common._bodySize ? 0 : 1;
    if (d < bestD[fits]) {
      bestD[fits] = d;
      best[fits] = p;
    }
  }
  // Slot 0 wins however much nearer the one in slot 1 is.
  int pick = bestD[0] < kNone ? 0 : 1;
  if (bestD[pick] == kNone) return {0, 0};
  engine::Vector2 dir{best[pick].x - hole.x, best[pick].z - hole.z};
  float length = dir.magnitude();
  return length > 1e-4f ? dir / length : engine::Vector2{0, 0};
}

}  // namespace classic
