#pragma once
#include <vector>

#include "city_foundation/Singletons.h"
#include "engine/core/Ref.h"

namespace City {

class AIPlayerCtrl;

// Orders AI holes by their last measured distance to the player's hole, nearest first.
struct AIPlayerComparer {
  int Compare(const AIPlayerCtrl& a, const AIPlayerCtrl& b) const;
};

// The AI holes of the match in creation order. Every nextToPlayerCD seconds of match time the three nearest to
// the player are sent towards it.
class AIMgr : public BaseManager<AIMgr> {
 public:
  std::vector<engine::Ref<AIPlayerCtrl>> aiPlayerList;
  float nextToPlayerCD = 25.0f;
  float nextToPlayerTime = 0.0f;

  void AddAI(AIPlayerCtrl* ai);
  void RemoveAI(AIPlayerCtrl* ai);
  // Empties the list and zeroes the approach timer.
  void ClearAI();
  // The live AI holes, each with its distance to the player refreshed, nearest first (stable for ties).
  std::vector<AIPlayerCtrl*> GetNearAI();
  // Sends the aiNum nearest (all when there are fewer) to a point near the player.
  void RomingToPlayer(int aiNum);

 private:
  friend class BaseManager<AIMgr>;
  AIMgr();
  void OnUpdate();
};

}  // namespace City
