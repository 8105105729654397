#pragma once
#include <utility>
#include <vector>

#include "city/path/PathCtrl.h"
#include "city_foundation/Singletons.h"
#include "engine/math/Vector3.h"

namespace City {

// Places the walkers of the level's paths; it must come before every path in the level.
class PathMgr : public SingletonMono<PathMgr> {
 public:
  // Draws for the start search before it settles for the last point drawn.
  static constexpr int kMaxStartDraws = 300;

  PathMgr() { DisableFrameHooks(); }

  // charaNum walkers from the path's templates at random places on the polygon ("要确保一条路径有两个点位噢，
  // 请检查" and nothing for fewer than two points).
  void CreateChara(const std::vector<engine::Vector3>& posList, int charaNum, PathCtrl* path);
  // Start points on random sides, each at least 5 from the one before (the first from the origin).
  std::vector<CharaPosData> GetCharaStartArr(const std::vector<engine::Vector3>& posList, int charaNum);
  // The points in loop order from the first equal to target.
  static std::vector<engine::Vector3> GetNewPath(const std::vector<engine::Vector3>& posList, engine::Vector3 target);
  // The closed polygon's length; 0 after "点位数组长度至少大于1" for fewer than two points.
  static float GetPathsDistance(const std::vector<engine::Vector3>& path);
  // A random side: point a and the next one (the last wraps to the first).
  static std::pair<engine::Vector3, engine::Vector3> GetRandomSide(const std::vector<engine::Vector3>& posList);
  // A random point between the two.
  static engine::Vector3 GetSidePos(engine::Vector3 pos1, engine::Vector3 pos2);
};

}  // namespace City
