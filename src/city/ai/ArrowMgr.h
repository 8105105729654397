#pragma once
#include <array>
#include <utility>
#include <vector>

#include "city_foundation/Singletons.h"
#include "engine/core/Ref.h"
#include "engine/math/Plane.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace City {

class AIPlayerCtrl;
class Arrow;
class City_PlayerCtrl;

// The arrows at the screen edge that point towards AI holes outside the player camera's view. The in-match HUD
// makes them when it is shown (ShowAllArrow) and drops them when hidden (Clear); late in every frame each
// arrow goes where the line from the player's hole to its AI hole leaves the view.
class ArrowMgr : public BaseManager<ArrowMgr> {
 public:
  // The arrows by AI hole, in the order the holes were added.
  std::vector<std::pair<engine::Ref<AIPlayerCtrl>, engine::Ref<Arrow>>> arrowDic;
  std::vector<engine::Ref<AIPlayerCtrl>> aiList;
  bool isCanShow = false;
  engine::Ref<City_PlayerCtrl> playerCtrl;

  void AddArrow(AIPlayerCtrl* ai);
  void RemoveArrow(AIPlayerCtrl* /*ai*/) {}
  // Only while "GamingUI" is open (else the error "GamingUI未显示前是不能显示箭头的哟").
  void ShowAllArrow();
  void Clear();
  // About the screen's z axis: 90 (left plane), -90 (right), 180 (bottom), 0 (top).
  static engine::Quaternion GetIconRotation(int planeIndex);
  City_PlayerCtrl* PlayerCtrl() const;
  void SetPlayerCtrl(City_PlayerCtrl* p);

  // Where the ray from `from` towards `to` leaves the view (the four side planes, left, right, bottom, top):
  // the distance clamped to [0, |to - from|] and the plane's index (the earlier plane wins a tie; 0 without a
  // hit, the distance then |to - from|).
  static std::pair<float, int> ExitDistance(const engine::Vector3& from, const engine::Vector3& to,
                                            const std::array<engine::Plane, 6>& planes);

 private:
  friend class BaseManager<ArrowMgr>;
  ArrowMgr();
  void OnLateUpdate();
};

}  // namespace City
