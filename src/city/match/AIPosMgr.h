#pragma once
#include <array>
#include <vector>

#include "city_foundation/Singletons.h"
#include "engine/math/Vector3.h"

namespace City {

// The level's AI areas: one child per area, each with up to four corner markers c0..c3 in child order (c0 the
// corner with the smallest x and the largest z, c1 the largest x, c2 the smallest z). AI holes only pick
// destinations inside them.
class AIPosMgr : public SingletonMono<AIPosMgr> {
 public:
  struct Area {
    std::array<engine::Vector3, 4> corners{};
    int count = 0;
  };
  std::vector<Area> aiRanges;

  AIPosMgr() { DisableFrameHooks(); }

  // Strictly inside some area: c0.x < x < c1.x and c2.z < z < c0.z.
  bool IsRange(engine::Vector3 point) const;
  // Fallbacks for searches that found no point inside: a random area's centre, the centre nearest a point (the
  // point itself when there are no areas).
  engine::Vector3 RandomAreaCentre(engine::Vector3 fallback) const;
  engine::Vector3 NearestAreaCentre(engine::Vector3 point) const;

 protected:
  void Awake() override;

 private:
  static engine::Vector3 Centre(const Area& a);
};

}  // namespace City
