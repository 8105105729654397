/*
 * Runs computer-driven holes in a small match and checks how they roam, chase, grow, die and
 * return, and how the arrows point to them. The fixture builds one area and a player, then
 * switches the match on; the tests set a hole's fields directly and move the world's clock to just
 * before and just after each deadline. The geometry of the arrows is checked on plain planes
 * without a world. Match state sits in shared singletons such as Common, ArrowMgr and UIMgr, so
 * the order of set-up calls matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "MatchFixture.h"
#include "city/ai/Arrow.h"
#include "city/match/AIPosMgr.h"
#include "city/ui/UIName.h"
#include "engine/physics/SphereCollider.h"
#include "engine/rendering/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using maw::test::MatchTest;
using namespace City;

// One AI area from -100 to 100 on both axes, the player's hole at the origin, the match running.
class AIHole : public MatchTest {
 protected:
  void SetUp() override {
    MatchTest::SetUp();
    engine::GameObject* mgr = engine::GameObject::Create("AIPosMgr");
    engine::GameObject* area = engine::GameObject::Create("Area");
    area->transform()->SetParent(mgr->transform());
    // Three corners of the square are enough to span it, but their mean is not the origin: it is
    // (-100/3, 0, 100/3), which the fallback test relies on.
    for (engine::Vector3 c : {engine::Vector3(-100, 0, 100), engine::Vector3(100, 0, 100), engine::Vector3(-100, 0, -100)}) {
      engine::GameObject* m = engine::GameObject::Create("C");
      m->transform()->SetParent(area->transform());
      m->transform()->SetPosition(c);
    }
    // The manager is added last, when its area and markers are already in place to be found.
    mgr->AddComponent<AIPosMgr>();
    // The player stands at z = -60, which is the point that the return of a swallowed hole is
    // measured from.
    player = MakePlayer({0, 0, -60});
    Common::Inst().isGame = true;
  }
  // The hole keeps still: tests that watch its timers give it no destination to drive to.
  void Park(AIPlayerCtrl* ai) {
    ai->roamPosition = ai->transform()->position();
    ai->speed = 0;
  }
  City_PlayerCtrl* player = nullptr;
};

TEST_F(AIHole, TheFirstChaseComesAfterFiveSecondsAndEachEndsWithAShortRest) {
  engine::GameObject* cone = MakeVictim(RowOfSize(1), {3, 0, 0});
  AIPlayerCtrl* ai = MakeAI({0, 0, 0});
  Park(ai);
  w->advance(4.9);
  EXPECT_EQ(ai->state, AIState::Roaming);
  EXPECT_FALSE(ai->isCanEat);
  w->advance(0.2);
  EXPECT_EQ(ai->state, AIState::ChaseTarget);
  EXPECT_EQ(ai->targetVic.get(), cone->transform());
  EXPECT_FLOAT_EQ(ai->neTime, 5) << "the first refill takes the first wait again";
  // At speed 5 the hole covers up to 3.5 in 0.7 s, enough for the cone 3 away.
  ai->speed = 5;
  w->advance(0.7);
  EXPECT_EQ(cone->layer(), engine::LayerMask::NameToLayer("AIVictim"));
  // A caught victim changes layer and is no longer kinematic, so physics can move it from here on.
  EXPECT_FALSE(cone->GetComponent<engine::Rigidbody>()->isKinematic());
  EXPECT_EQ(ai->state, AIState::ChaseComplete);
  // The wait before the next chase now lies between 0 and 0.7 s, no longer the 5 s of the first.
  EXPECT_GE(ai->nextEatTime, 0);
  EXPECT_LE(ai->nextEatTime, 0.7f);
  w->advance(0.35);
  EXPECT_EQ(ai->state, AIState::Roaming) << "a 0.3 s rest";
  EXPECT_FLOAT_EQ(ai->scd, 0.3f);
}

TEST_F(AIHole, OnlyTheFirstVictimFoundCounts) {
  // The order of creation decides, not the distance: the house is farther away than the small
  // victim, yet it is the one looked at.
  MakeVictim(RowOfSize(6), {6, 0, 0}, {5, 4, 5});  // a house, made first
  MakeVictim(RowOfSize(1), {2, 0, 0});
  AIPlayerCtrl* ai = MakeAI({0, 0, 0});
  Park(ai);
  w->advance(6);
  EXPECT_TRUE(ai->isCanEat);
  EXPECT_EQ(ai->state, AIState::Roaming) << "the house comes first and is too big";
  EXPECT_FALSE(ai->targetVic);
}

TEST_F(AIHole, GrowingWidensTheSearchAndSpeedsItUp) {
  AIPlayerCtrl* ai = MakeAI({0, 0, 0});
  Common& common = Common::Inst();
  struct Step {
    int level;
    float radius, speed;
  } steps[] = {{2, 13, 6}, {3, 16, 7}, {4, 20, 8}};
  for (const Step& s : steps) {
    // Reaching the threshold exactly is enough for one level, and growing spends the score, which
    // is why it reads 0 afterwards.
    ai->score = static_cast<float>(common.LevelThreshold(ai->bodySize));
    ai->CheckSize();
    EXPECT_EQ(ai->bodySize, s.level);
    EXPECT_FLOAT_EQ(ai->searchRadius, s.radius);
    EXPECT_FLOAT_EQ(ai->speed, s.speed) << "4 + level";
    EXPECT_FLOAT_EQ(ai->score, 0);
    // The detector grows slightly faster than the level: 2 gives 2.04, 3 gives 3.09 and 4 gives
    // 4.16.
    EXPECT_FLOAT_EQ(ai->detector->radius(), static_cast<float>(s.level) * (1 + static_cast<float>(s.level) / 100));
  }
}

TEST_F(AIHole, ASwallowedHoleComesBackAfterEightSecondsAsItWasNearThePlayersStart) {
  AIPlayerCtrl* ai = MakeAI({30, 0, 30});
  // Three rounds lift the hole from level 1 to 4, so its return can be told apart from a fresh
  // start at level 1.
  for (int l = 1; l < 4; ++l) {
    ai->score = static_cast<float>(Common::Inst().LevelThreshold(l));
    ai->CheckSize();
  }
  ai->score = 35;
  ai->subScore = 35;
  // Switched off by hand so that the check after the return proves that coming back switches it on
  // again.
  ai->eatPlayerColl->SetEnabled(false);
  ai->BePlayerEaten();
  EXPECT_TRUE(ai->IsDie());
  w->advance(7.9);
  EXPECT_FALSE(ai->gameObject()->activeSelf());
  w->advance(0.2);
  ASSERT_TRUE(ai->gameObject()->activeSelf());
  EXPECT_FALSE(ai->IsDie());
  EXPECT_EQ(ai->bodySize, 4);
  EXPECT_FLOAT_EQ(ai->score, 35);
  EXPECT_FLOAT_EQ(ai->subScore, 35);
  engine::Vector3 d = ai->transform()->position() - engine::Vector3(0, 0, -60);
  EXPECT_LE(std::fabs(d.x), 20);
  EXPECT_LE(std::fabs(d.z), 20);
  EXPECT_TRUE(ai->eatPlayerColl->enabled());
  EXPECT_EQ(ai->state, AIState::Roaming);

  ai->BePlayerEaten();
  // The return waits on a tween, so stopping all tweens at the end of a match keeps a swallowed
  // hole from coming back into it.
  engine::Tweens::KillAll();  // the match ends
  w->advance(9);
  EXPECT_FALSE(ai->gameObject()->activeSelf()) << "stopping all tweens drops the return";
}

TEST_F(AIHole, TheNameLabelUsesThePlayingCopysCamera) {
  AIPlayerCtrl* ai = MakeAI({5, 0, 5});
  EXPECT_EQ(ai->aiCanvas->worldCamera(), player->PlayerCamera());
  EXPECT_FALSE(ai->Name().empty());
  EXPECT_EQ(ai->NameTxt()->text(), ai->Name());
}

TEST_F(AIHole, SearchesThatFindNoAreaFallBackToAnAreaCentre) {
  // The hole is placed far beyond the area's edge at 100, so points tried around it fall outside.
  AIPlayerCtrl* ai = MakeAI({5000, 0, 5000});
  engine::Vector3 p = ai->GetRoamingPosition();
  EXPECT_EQ(p, engine::Vector3(-100.0f / 3, 0, 100.0f / 3)) << "the centre of the markers";
  EXPECT_TRUE(w->logs().Contains("the roaming search found no point inside an AI area"));
  engine::Vector3 near = ai->GetPlayerNearPos({5000, 0, 5000}, 20, 25);
  EXPECT_EQ(near, engine::Vector3(-100.0f / 3, 0, 100.0f / 3));
  EXPECT_TRUE(w->logs().Contains("the approach search"));
}

// Left, right, bottom, top of a square view 20 across around the origin, seen along +z.
std::array<engine::Plane, 6> SquareView() {
  return {engine::Plane({1, 0, 0}, 10), engine::Plane({-1, 0, 0}, 10), engine::Plane({0, 1, 0}, 10),
          engine::Plane({0, -1, 0}, 10), engine::Plane({0, 0, 1}, 0), engine::Plane({0, 0, -1}, 1000)};
}

TEST(Arrows, TheLineLeavesTheViewAtItsNearestSidePlane) {
  struct Case {
    engine::Vector3 to;
    float d;
    int plane;
  } cases[] = {
      {{30, 0, 0}, 10, 1},        {{-30, 0, 0}, 10, 0},   {{0, -40, 0}, 10, 2},
      {{0, 15, 0}, 10, 3},        {{3, 4, 0}, 5, 3},       // inside: the whole length, never shown
      {{20, 20, 0}, 14.1421f, 1},  // a corner: the earlier plane wins the tie
      {{0, 0, 50}, 50, 0},        // parallel to every side: no hit
  };
  for (const Case& c : cases) {
    // For the target (3, 4, 0) the top side would be met after 10 / 0.8 = 12.5 and the right one
    // after 10 / 0.6 = 16.7, so the plane is 3, but the distance is capped at the length of 5. For
    // (20, 20, 0) right and top are both met after 14.14, and the lower index stays.
    auto [d, plane] = ArrowMgr::ExitDistance({0, 0, 0}, c.to, SquareView());
    EXPECT_NEAR(d, c.d, 1e-3) << c.to.x << "," << c.to.y << "," << c.to.z;
    EXPECT_EQ(plane, c.plane) << c.to.x << "," << c.to.y << "," << c.to.z;
  }
  struct Turn {
    int plane;
    float z;
  } turns[] = {{0, 90}, {1, 270}, {2, 180}, {3, 0}};
  // eulerAngles gives angles from 0 to 360, so the right side reads 270 rather than -90.
  for (const Turn& t : turns) EXPECT_NEAR(ArrowMgr::GetIconRotation(t.plane).eulerAngles().z, t.z, 1e-3);
}

TEST_F(AIHole, ArrowsComeWithTheHudAndShowOnlyForLiveHolesOutOfView) {
  AIPlayerCtrl* far = MakeAI({0, 0, 200});
  AIPlayerCtrl* near = MakeAI({0, 0, -55});
  ArrowMgr& arrows = ArrowMgr::Inst();
  arrows.SetPlayerCtrl(player);
  arrows.AddArrow(far);
  arrows.AddArrow(near);
  arrows.AddArrow(far);
  // Asking before the HUD is shown only logs a message and creates no arrow; the holes stay
  // registered and get theirs once the HUD appears.
  arrows.ShowAllArrow();
  EXPECT_TRUE(w->logs().Contains("GamingUI未显示前是不能显示箭头的哟"));
  EXPECT_TRUE(arrows.arrowDic.empty());
  UIMgr::Inst().ShowUI(UIName::GamingUI, UI_Layer::Mid);  // the HUD asks for them when shown
  ASSERT_EQ(arrows.arrowDic.size(), 2u) << "one per hole, added once";
  w->advance(1.1);
  // The entries keep the order in which the holes were added, so index 0 is the far one.
  Arrow* farArrow = arrows.arrowDic[0].second.get();
  Arrow* nearArrow = arrows.arrowDic[1].second.get();
  EXPECT_TRUE(farArrow->isShown);
  EXPECT_TRUE(farArrow->arrowImg->enabled());
  EXPECT_FALSE(nearArrow->isShown) << "in view";
  EXPECT_EQ(farArrow->transform()->parent(), player->arrowCanvas.get());
  far->BePlayerEaten();
  w->advance(0.6);
  EXPECT_FALSE(farArrow->isShown) << "swallowed";
  EXPECT_FALSE(farArrow->arrowImg->enabled());
  UIMgr::Inst().HideUI(UIName::GamingUI);
  EXPECT_TRUE(arrows.arrowDic.empty());
  // Hiding the HUD also drops the player, so SetPlayerCtrl and AddArrow are needed again before
  // arrows can return.
  EXPECT_FALSE(arrows.PlayerCtrl());
  // The arrow objects are gone from the canvas only after another frame, so the child count is
  // read after a step.
  w->step();
  EXPECT_EQ(player->arrowCanvas->childCount(), 0);
}

}  // namespace
