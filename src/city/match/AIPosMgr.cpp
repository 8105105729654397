/*
 * Reads the level's AI areas from marker objects and answers questions about them: whether a point
 * lies inside one, and which centre to use when no such point was found. The markers' positions
 * are copied once in Awake, so moving a marker later does not change its area.
 */
#include "city/match/AIPosMgr.h"

#include <algorithm>
#include <limits>

#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/scene/ComponentRegistry.h"

namespace City {

void AIPosMgr::Awake() {
  SingletonMono<AIPosMgr>::Awake();
  aiRanges.clear();
  for (engine::Transform* area : transform()->children()) {
    Area a;
    for (engine::Transform* marker : area->children()) {
      // The array has four slots, so further children of an area are ignored.
      if (a.count == 4) break;
      a.corners[static_cast<size_t>(a.count++)] = marker->position();
    }
    aiRanges.push_back(a);
  }
}

bool AIPosMgr::IsRange(engine::Vector3 p) const {
  for (const Area& a : aiRanges) {
    // The test below reads corners 0 to 2, so an area with fewer than three markers contains no
    // point.
    if (a.count < 3) continue;
    const auto& c = a.corners;
    // Height is ignored. With c0 at x 0, z 10, c1 at x 20 and c2 at z 0, the point x 5, z 5 is
    // inside, but one with x 20 is on the edge and is not.
    if (c[0].x < p.x && p.x < c[1].x && c[2].z < p.z && p.z < c[0].z) return true;
  }
  return false;
}

engine::Vector3 AIPosMgr::Centre(const Area& a) {
  engine::Vector3 sum;
  for (int i = 0; i < a.count; ++i) sum = sum + a.corners[static_cast<size_t>(i)];
  // Averages only the markers that were found; an area without markers skips the division by zero.
  return a.count ? sum / static_cast<float>(a.count) : sum;
}

engine::Vector3 AIPosMgr::RandomAreaCentre(engine::Vector3 fallback) const {
  if (aiRanges.empty()) return fallback;
  // Relies on the integer Range leaving out its upper bound, since size() itself is not a valid
  // index.
  return Centre(aiRanges[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(aiRanges.size())))]);
}

engine::Vector3 AIPosMgr::NearestAreaCentre(engine::Vector3 point) const {
  engine::Vector3 best = point;
  float bestDist = std::numeric_limits<float>::infinity();
  for (const Area& a : aiRanges) {
    engine::Vector3 c = Centre(a);
    // Squared distances sort like real ones and need no square root. On a tie the earlier area is
    // kept.
    float d = (c - point).sqrMagnitude();
    if (d < bestDist) {
      bestDist = d;
      best = c;
    }
  }
  return best;
}

MAW_COMPONENT_NAMED(AIPosMgr, "City.AIPosMgr") {}

}  // namespace City
