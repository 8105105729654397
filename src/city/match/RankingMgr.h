#pragma once
#include <vector>

#include "city_foundation/Singletons.h"
#include "engine/core/Ref.h"

namespace City {

class City_PlayerCtrl;
class PlayerBase;

// Orders holes by match score, highest first; equal scores keep the order they were added in (a stable sort).
struct PlayerBaseComparer {
  // -1 when a ranks before b, 1 when after, 0 for equal scores.
  int Compare(const PlayerBase& a, const PlayerBase& b) const;
};

// Every hole of the match in the order added (the player's first, then the AI holes), kept for the whole
// match, swallowed or not.
class RankingMgr : public BaseManager<RankingMgr> {
 public:
  std::vector<engine::Ref<PlayerBase>> playerList;
  engine::Ref<City_PlayerCtrl> playerCtrl;

  void AddPlayerBase(PlayerBase* hole);
  void RemovePlayerBase(PlayerBase* hole);
  void ClearRanking();
  // A new list of the live holes, sorted (the stored list is not changed).
  std::vector<PlayerBase*> GetRankingByScore() const;
  // The player's 0-based place, -1 when it is not listed.
  int GetPlayerRankIndex() const;
  // The player is listed and not last.
  bool GetPlayerIsInRank() const;
  City_PlayerCtrl* GetPlayer() const;

 private:
  friend class BaseManager<RankingMgr>;
  RankingMgr() = default;
  int PlaceIn(const std::vector<PlayerBase*>& ranking) const;
};

}  // namespace City
