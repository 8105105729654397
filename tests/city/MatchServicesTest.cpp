/*
 * Checks services that a match shares: the score ranking, the pool of random names and skins, the
 * marked areas of the map, and the timer that sends AI holes after the player. They are
 * singletons, so a test changes state in one place and reads the result back through the same
 * object. Order matters in these tests: the player's skin index is put in SaveData before skins
 * are drawn, and isGame has to be true before the AI timer counts.
 */
#include <gtest/gtest.h>

#include <set>

#include "MatchFixture.h"
#include "city/match/AIPosMgr.h"

namespace {

using maw::test::MatchTest;
using namespace City;

// Keeps the ranked holes in the order they were added, so holes[0] is the player and the vector
// can be compared with the manager's answer.
class Ranking : public MatchTest {
 protected:
  // The player and seven AI holes added in that order, with these match scores.
  void Scores(std::vector<float> scores) {
    City_PlayerCtrl* player = MakePlayer();
    holes = {player};
    RankingMgr::Inst().AddPlayerBase(player);
    for (int i = 0; i < 7; ++i) {
      AIPlayerCtrl* ai = MakeAI({static_cast<float>(i) * 10, 0, 40});
      holes.push_back(ai);
      RankingMgr::Inst().AddPlayerBase(ai);
    }
    // A shorter list leaves the remaining holes' scores as they are; more than eight scores would
    // index past the end of holes.
    for (size_t i = 0; i < scores.size(); ++i) holes[i]->SetSubScore(scores[i]);
  }
  std::vector<PlayerBase*> holes;
};

TEST_F(Ranking, EqualScoresKeepTheOrderAddedPlayerFirst) {
  Scores({0, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(RankingMgr::Inst().GetRankingByScore(), holes);
  // The AI hole gets its 30 before the player does, yet the player still comes first: ties go by
  // the order added, not by when a score was reached.
  holes[2]->SetSubScore(30);
  holes[0]->SetSubScore(30);
  auto r = RankingMgr::Inst().GetRankingByScore();
  EXPECT_EQ(r[0], holes[0]);
  EXPECT_EQ(r[1], holes[2]);
  EXPECT_EQ(r[2], holes[1]);
  EXPECT_EQ(RankingMgr::Inst().playerList.front().get(), holes[0]) << "the stored list is not sorted";
}

TEST_F(Ranking, ThePlayersPlaceAndWhetherItIsListedAboveTheLast) {
  // Six holes score 5, the player 1 and the last hole 0, so the player's zero-based place is 6.
  // Raising that 0 to 2 moves the player down to 7, the last of eight.
  Scores({1, 5, 5, 5, 5, 5, 5, 0});
  EXPECT_EQ(RankingMgr::Inst().GetPlayerRankIndex(), 6);
  EXPECT_TRUE(RankingMgr::Inst().GetPlayerIsInRank()) << "7th of 8";
  holes[7]->SetSubScore(2);
  EXPECT_EQ(RankingMgr::Inst().GetPlayerRankIndex(), 7);
  EXPECT_FALSE(RankingMgr::Inst().GetPlayerIsInRank()) << "last";
  RankingMgr::Inst().RemovePlayerBase(holes[0]);
  EXPECT_EQ(RankingMgr::Inst().GetPlayerRankIndex(), -1);
  EXPECT_FALSE(RankingMgr::Inst().GetPlayerIsInRank()) << "unlisted is not in the ranking";
  RankingMgr::Inst().ClearRanking();
  EXPECT_EQ(RankingMgr::Inst().GetPlayer(), nullptr);
}

class NamePool : public MatchTest {};

TEST_F(NamePool, TwentySevenNamesAndEverySkinButThePlayersOnce) {
  ASSERT_EQ(RandomMgr::names().size(), 27u);
  EXPECT_EQ(RandomMgr::names().front(), "1切是假的");
  EXPECT_EQ(RandomMgr::names()[14], "信亽遠郵");
  EXPECT_EQ(RandomMgr::names().back(), "深巷少年°");
  GameDataMgr::Inst().SaveData.skinIndex = 3;
  RandomMgr& pool = RandomMgr::Inst();
  std::set<std::string> names;
  for (int i = 0; i < 27; ++i) names.insert(pool.GetRandomName());
  EXPECT_EQ(names.size(), 27u);
  EXPECT_EQ(pool.GetRandomName(), "");
  EXPECT_TRUE(w->logs().Contains("你把名字都随机完了"));
  std::set<int> skins;
  int total = static_cast<int>(Common::Inst().classicSkinList.size());
  for (int i = 0; i < total - 1; ++i) skins.insert(pool.GetRandomSkinIndex());
  EXPECT_EQ(skins.size(), static_cast<size_t>(total - 1));
  EXPECT_EQ(skins.count(3), 0u) << "never the player's skin";
  EXPECT_EQ(pool.GetRandomSkinIndex(), -1);
  EXPECT_TRUE(w->logs().Contains("你把皮肤都随机完了"));

  GameDataMgr::Inst().SaveData.skinIndex = 5;
  // The event refills the skins without the new index 5 but leaves the drained name list alone;
  // that one takes ClearUsedNames.
  EventCenter::Inst().EventTrigger(EventName::UpdateSkin);
  EXPECT_EQ(pool.skinIndexList.size(), static_cast<size_t>(total - 1));
  EXPECT_EQ(std::count(pool.skinIndexList.begin(), pool.skinIndexList.end(), 5), 0) << "the new skin left out at once";
  EXPECT_TRUE(pool.nameList.empty()) << "names untouched";
  pool.ClearUsedNames();
  EXPECT_EQ(pool.nameList.size(), 27u);
  EXPECT_FLOAT_EQ(pool.GetRandomColor().a, 1.0f);
}

class AIAreas : public MatchTest {};

TEST_F(AIAreas, InsideMeansStrictlyBetweenTheFirstThreeCorners) {
  engine::GameObject* mgr = engine::GameObject::Create("AIPosMgr");
  engine::GameObject* area = engine::GameObject::Create("Area");
  area->transform()->SetParent(mgr->transform());
  // The first four markers form a 20 by 20 square around the origin; the fifth is there to be
  // ignored.
  for (engine::Vector3 c : {engine::Vector3(-10, 0, 10), engine::Vector3(10, 0, 10), engine::Vector3(-10, 0, -10),
                            engine::Vector3(10, 0, -10), engine::Vector3(99, 0, 99)}) {
    engine::GameObject* m = engine::GameObject::Create("C");
    m->transform()->SetParent(area->transform());
    m->transform()->SetPosition(c);
  }
  auto* areas = mgr->AddComponent<AIPosMgr>();
  ASSERT_EQ(AIPosMgr::Inst(), areas);
  ASSERT_EQ(areas->aiRanges.size(), 1u);
  EXPECT_EQ(areas->aiRanges[0].count, 4) << "at most four markers";
  struct Case {
    engine::Vector3 p;
    // Height plays no part, as y = 5 is inside, and a point exactly on an edge (x = -10 or z = 10)
    // is outside.
    bool inside;
  } cases[] = {{{0, 5, 0}, true}, {{-10, 0, 0}, false}, {{9.99f, 0, 9.99f}, true}, {{0, 0, 10}, false}, {{0, 0, -11}, false}};
  for (const Case& c : cases) EXPECT_EQ(areas->IsRange(c.p), c.inside) << c.p.x << "," << c.p.z;
  EXPECT_EQ(areas->NearestAreaCentre({50, 0, 50}), engine::Vector3(0, 0, 0));
}

class AIService : public MatchTest {};

TEST_F(AIService, EveryTwentyFiveSecondsOfMatchTheThreeNearestHeadForThePlayer) {
  City_PlayerCtrl* player = MakePlayer();
  std::vector<AIPlayerCtrl*> ais;
  for (float x : {40.f, 10.f, 30.f, 20.f, 50.f}) {
    ais.push_back(MakeAI({x, 0, 0}));
    AIMgr::Inst().AddAI(ais.back());
  }
  auto near = AIMgr::Inst().GetNearAI();
  EXPECT_EQ(near[0], ais[1]);
  EXPECT_EQ(near[1], ais[3]);
  EXPECT_FLOAT_EQ(near[0]->DistanceToPlayer(), 10);
  (void)player;
  // A marker destination: an AI whose roamPosition still equals it has not been sent.
  for (AIPlayerCtrl* ai : ais) ai->roamPosition = {999, 0, 999};
  w->advance(30);  // the match is not running: the clock stands
  EXPECT_FLOAT_EQ(AIMgr::Inst().nextToPlayerTime, 0);
  Common::Inst().isGame = true;
  for (AIPlayerCtrl* ai : ais) ai->IsInit = false;  // they keep still, and keep their destinations unless sent
  // 24.9 s falls just short of the 25 s interval and 0.2 s more passes it once, so the holes at
  // 10, 20 and 30 are sent while those at 40 and 50 are not.
  w->advance(24.9);
  for (AIPlayerCtrl* ai : ais) EXPECT_EQ(ai->roamPosition, engine::Vector3(999, 0, 999));
  w->advance(0.2);
  int sent = 0;
  for (AIPlayerCtrl* ai : ais) sent += ai->roamPosition == engine::Vector3(999, 0, 999) ? 0 : 1;
  EXPECT_EQ(sent, 3);
  EXPECT_NE(ais[1]->roamPosition, engine::Vector3(999, 0, 999));
  EXPECT_EQ(ais[4]->roamPosition, engine::Vector3(999, 0, 999)) << "the farthest stays";
  AIMgr::Inst().ClearAI();
  EXPECT_TRUE(AIMgr::Inst().aiPlayerList.empty());
  EXPECT_FLOAT_EQ(AIMgr::Inst().nextToPlayerTime, 0);
}

}  // namespace
