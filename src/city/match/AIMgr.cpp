/*
 * Keeps the list of AI holes and periodically sends the nearest ones towards the player. The
 * constructor hooks OnUpdate into MonoMgr, which drives the timer; when it runs out,
 * RomingToPlayer takes the front of the list that GetNearAI has measured and sorted.
 */
#include "city/match/AIMgr.h"

#include <algorithm>

#include "city/ai/AIPlayerCtrl.h"
#include "city_foundation/Common.h"
#include "city_foundation/MonoMgr.h"
#include "city_foundation/RefList.h"
#include "engine/core/Time.h"

namespace City {

int AIPlayerComparer::Compare(const AIPlayerCtrl& a, const AIPlayerCtrl& b) const {
  if (a.DistanceToPlayer() < b.DistanceToPlayer()) return -1;
  if (a.DistanceToPlayer() > b.DistanceToPlayer()) return 1;
  return 0;
}

AIMgr::AIMgr() { MonoMgr::Inst().AddUpdateListener(Action<>(this, &AIMgr::OnUpdate)); }

void AIMgr::AddAI(AIPlayerCtrl* ai) {
  if (ai) aiPlayerList.push_back(ai);
}

// Removing a hole that is not listed changes nothing.
void AIMgr::RemoveAI(AIPlayerCtrl* ai) {
  auto it = FindRef(aiPlayerList, ai);
  if (it != aiPlayerList.end()) aiPlayerList.erase(it);
}

void AIMgr::ClearAI() {
  aiPlayerList.clear();
  nextToPlayerTime = 0.0f;
}

std::vector<AIPlayerCtrl*> AIMgr::GetNearAI() {
  std::vector<AIPlayerCtrl*> out;
  for (auto& ai : aiPlayerList) {
    // Empty references are skipped here but stay in the list.
    if (!ai) continue;
    // Distances are measured once before sorting, so the comparer sees fixed values throughout the
    // sort.
    ai->ResetDistanceToPlayer();
    out.push_back(ai.get());
  }
  AIPlayerComparer cmp;
  std::stable_sort(out.begin(), out.end(), [&cmp](AIPlayerCtrl* a, AIPlayerCtrl* b) { return cmp.Compare(*a, *b) < 0; });
  return out;
}

void AIMgr::RomingToPlayer(int aiNum) {
  std::vector<AIPlayerCtrl*> near = GetNearAI();
  for (int i = 0; i < aiNum && i < static_cast<int>(near.size()); ++i) near[static_cast<size_t>(i)]->RoamingToPlayerNear();
}

void AIMgr::OnUpdate() {
  // Time outside a match does not count towards the next approach.
  if (!Common::Inst().isGame) return;
  nextToPlayerTime += engine::Time::deltaTime();
  if (nextToPlayerTime >= nextToPlayerCD) {
    RomingToPlayer(3);
    // The overshoot is dropped: reaching 25.01 s restarts from 0, not from 0.01.
    nextToPlayerTime = 0.0f;
  }
}

}  // namespace City
