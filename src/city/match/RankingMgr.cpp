#include "city/match/RankingMgr.h"

#include <algorithm>

#include "city/hole/City_PlayerCtrl.h"
#include "city/hole/PlayerBase.h"
#include "city_foundation/RefList.h"

namespace City {

int PlayerBaseComparer::Compare(const PlayerBase& a, const PlayerBase& b) const {
  // The higher score returns -1, which turns the ascending sort into a descending one.
  if (a.SubScore() > b.SubScore()) return -1;
  if (a.SubScore() < b.SubScore()) return 1;
  return 0;
}

void RankingMgr::AddPlayerBase(PlayerBase* hole) {
  if (!hole) return;
  playerList.push_back(hole);
  // The player's hole is recognised by its type, so callers add all holes the same way.
  if (auto* p = dynamic_cast<City_PlayerCtrl*>(hole)) playerCtrl = p;
}

void RankingMgr::RemovePlayerBase(PlayerBase* hole) {
  auto it = FindRef(playerList, hole);
  // Only the list entry goes; playerCtrl stays set, so GetPlayer still returns a removed player
  // while its rank becomes -1.
  if (it != playerList.end()) playerList.erase(it);
}

void RankingMgr::ClearRanking() {
  playerList.clear();
  playerCtrl.reset();
}

std::vector<PlayerBase*> RankingMgr::GetRankingByScore() const {
  std::vector<PlayerBase*> out;
  for (const auto& p : playerList)
    if (p) out.push_back(p.get());
  PlayerBaseComparer cmp;
  std::stable_sort(out.begin(), out.end(), [&cmp](PlayerBase* a, PlayerBase* b) { return cmp.Compare(*a, *b) < 0; });
  return out;
}

// Takes the ranking as a parameter, so GetPlayerIsInRank uses one sorted list for both the place
// and the count.
int RankingMgr::PlaceIn(const std::vector<PlayerBase*>& ranking) const {
  if (!playerCtrl) return -1;
  for (size_t i = 0; i < ranking.size(); ++i)
    if (ranking[i] == playerCtrl.get()) return static_cast<int>(i);
  return -1;
}

int RankingMgr::GetPlayerRankIndex() const { return PlaceIn(GetRankingByScore()); }

bool RankingMgr::GetPlayerIsInRank() const {
  std::vector<PlayerBase*> ranking = GetRankingByScore();
  int place = PlaceIn(ranking);
  // Among 4 holes, places 0 to 2 give true and place 3 gives false. A player alone in the list is
  // last too, so the result is false.
  return place >= 0 && place < static_cast<int>(ranking.size()) - 1;
}

City_PlayerCtrl* RankingMgr::GetPlayer() const { return playerCtrl.get(); }

}  // namespace City
