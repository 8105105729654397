/*
 * Checks the walkers that loop along paths, and the houses and props that holes and the camera act
 * on. PathMgr supplies the geometry, PathCtrl spawns walkers under its characters node and
 * replaces swallowed ones, and a walker follows its posArr with a tween that halts near a
 * dangerous hole. Houses change their materials while they block the camera's view. The fixtures
 * build objects inactive and activate them last, so components start with children and fields in
 * place. Timed checks advance the world to just before and just after a limit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "MatchFixture.h"
#include "city/hole/CamCtrl.h"
#include "city/path/House.h"
#include "city/path/PathCtrl.h"
#include "city/path/PathMgr.h"
#include "city/path/PathVictimBase.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/Primitives.h"
#include "engine/tween/Tweens.h"

namespace {

using maw::test::MatchTest;
using namespace City;
using engine::Vector3;

// Sides of 10 listed round the loop, so the closed length is 40, including the way back from the
// last point to the first.
const std::vector<Vector3> kSquare = {{10, 0, 10}, {20, 0, 10}, {20, 0, 20}, {10, 0, 20}};

TEST(PathGeometry, LoopsLengthsAndSides) {
  EXPECT_FLOAT_EQ(PathMgr::GetPathsDistance(kSquare), 40);
  // The list is rotated rather than cut: starting at index 2 gives points 2, 3, 0, 1, so the loop
  // keeps its shape.
  EXPECT_EQ(PathMgr::GetNewPath(kSquare, kSquare[2]), (std::vector<Vector3>{kSquare[2], kSquare[3], kSquare[0], kSquare[1]}));
  EXPECT_EQ(PathMgr::GetNewPath(kSquare, {99, 0, 99}), kSquare) << "an unknown target starts at the first point";
  for (int i = 0; i < 20; ++i) {
    auto [a, b] = PathMgr::GetRandomSide(kSquare);
    Vector3 p = PathMgr::GetSidePos(a, b);
    // A point lies on a segment exactly when its distances to both ends add up to the segment's
    // length. The check is repeated 20 times because side and point are random.
    EXPECT_NEAR(Vector3::Distance(a, p) + Vector3::Distance(p, b), Vector3::Distance(a, b), 1e-3) << "on the side";
  }
}

class Paths : public MatchTest {
 protected:
  // A path of the given points with `charaNum` walkers every `cd` seconds, using a 1 m cube walker of speed 2.
  PathCtrl* MakePath(const std::vector<Vector3>& points, int charaNum, float cd) {
    if (!PathMgr::Inst()) engine::GameObject::Create("PathMgr")->AddComponent<PathMgr>();
    walker = engine::Template::Parse(R"({"name": "Walker", "layer": "Obstacle",
      "components": [{"type": "Rigidbody", "isKinematic": true}, {"type": "BoxCollider"},
                     {"type": "City.CharacterCtrl", "index": 8, "speed": 2}]})", "walker.prefab.json");
    engine::GameObject* go = engine::GameObject::Create("Path");
    // Kept inactive until the points, the Characters node, charaNum, cd and obj are set. The first
    // walker is spawned on activation, so a value set later would miss it.
    go->SetActive(false);
    engine::GameObject* path = engine::GameObject::Create("CharaPath");
    path->transform()->SetParent(go->transform());
    for (Vector3 p : points) {
      engine::GameObject* pt = engine::GameObject::Create("P");
      pt->transform()->SetParent(path->transform());
      pt->transform()->SetPosition(p);
    }
    engine::GameObject::Create("Characters")->transform()->SetParent(go->transform());
    auto* ctrl = go->AddComponent<PathCtrl>();
    ctrl->charaNum = charaNum;
    ctrl->cd = cd;
    ctrl->obj = {walker};
    go->SetActive(true);
    return ctrl;
  }
  std::shared_ptr<engine::Template> walker;
};

TEST_F(Paths, AWalkerLoopsAtItsSpeedHeadingForTheEndOfItsSideFirst) {
  PathCtrl* path = MakePath(kSquare, 1, 10);
  ASSERT_EQ(path->characters->childCount(), 1);
  auto* w0 = path->characters->GetChild(0)->gameObject()->GetComponent<PathVictimBase>();
  EXPECT_FLOAT_EQ(w0->pathDistance, 40);
  Vector3 start = w0->transform()->position();
  // Its path starts at the end of the side it stands on and runs on round the loop.
  size_t first = 0;
  // Finds which corner the walker's own path starts with, since the side it was placed on is
  // random.
  for (size_t i = 0; i < kSquare.size(); ++i)
    if (w0->posArr[0] == kSquare[i]) first = i;
  EXPECT_EQ(w0->posArr[1], kSquare[(first + 1) % 4]);
  float toFirst = Vector3::Distance(start, w0->posArr[0]);
  // Reaching the first corner takes toFirst / 2 s at speed 2, and 0.5 s more puts the walker 1
  // unit past it. With toFirst = 6 that is 3.5 s, and the later advance of 16.5 s completes 20 s,
  // one full loop.
  w->advance(toFirst / 2 + 0.5);
  EXPECT_NEAR(Vector3::Distance(w0->transform()->position(), w0->posArr[0]), 1.0, 0.2) << "2 units a second";
  EXPECT_GT(Vector3::Dot(w0->transform()->forward(), (w0->posArr[1] - w0->posArr[0]).normalized()), 0.9f)
      << "facing along its way";
  w->advance(20 - toFirst / 2 - 0.5);
  EXPECT_NEAR(Vector3::Distance(w0->transform()->position(), start), 0, 0.1) << "one loop in 40 / 2 seconds";
  EXPECT_FLOAT_EQ(w0->transform()->position().y, 0) << "on the ground";
}

TEST_F(Paths, APathKeepsItsWalkersOneAtATimeAndReplacesTheSwallowed) {
  PathCtrl* path = MakePath(kSquare, 2, 10);
  EXPECT_EQ(path->characters->childCount(), 1) << "one at once";
  // 9.9 s is just before the 10 s interval ends, and 0.2 s more is just after.
  w->advance(9.9);
  EXPECT_EQ(path->characters->childCount(), 1);
  w->advance(0.2);
  EXPECT_EQ(path->characters->childCount(), 2);
  EXPECT_EQ(path->charaCount, 2);
  w->advance(25);
  EXPECT_EQ(path->characters->childCount(), 2) << "never more than charaNum";
  auto* eaten = path->characters->GetChild(0)->gameObject()->GetComponent<PathVictimBase>();
  eaten->BeEaten();
  // Deactivating leaves the swallowed walker under characters, so after the replacement there are
  // three children while charaCount is 2.
  eaten->gameObject()->SetActive(false);
  EXPECT_EQ(path->charaCount, 1);
  EXPECT_FALSE(eaten->tweener.IsActive()) << "its walk stops for good";
  w->advance(10.1);
  EXPECT_EQ(path->charaCount, 2);
  EXPECT_EQ(path->characters->childCount(), 3) << "a replacement";
}

TEST_F(Paths, ShortPathsSpawnNothingAndStartsNearTheOriginGiveUpWithAWarning) {
  PathCtrl* lone = MakePath({{10, 0, 10}}, 2, 1);
  // A single point makes no side to walk on, yet the attempt raises charaCount to 1, so the count
  // can exceed the number of walkers.
  EXPECT_EQ(lone->characters->childCount(), 0);
  EXPECT_TRUE(w->logs().Contains("要确保一条路径有两个点位噢，请检查"));
  EXPECT_EQ(lone->charaCount, 1) << "counted all the same";
  EXPECT_FLOAT_EQ(PathMgr::GetPathsDistance({{1, 0, 1}}), 0);
  EXPECT_TRUE(w->logs().Contains("点位数组长度至少大于1"));
  // No point of this loop is more than 1 from the origin, so a start 5 away cannot be drawn; the
  // search gives up, logs and uses its last draw.
  PathCtrl* tiny = MakePath({{1, 0, 0}, {0, 0, 1}, {-1, 0, 0}}, 1, 10);
  EXPECT_EQ(tiny->characters->childCount(), 1) << "the last point drawn";
  EXPECT_TRUE(w->logs().Contains("no start point 5 away"));
}

TEST_F(Paths, AWalkerStopsBesideAHoleThatCouldSwallowItAndGoesOnLater) {
  AIPlayerCtrl* hole = MakeAI({15, 0, 15}, false);  // standing still
  PathCtrl* path = MakePath({{5, 0, 15}, {25, 0, 15}}, 1, 100);
  auto* walker8 = path->characters->GetChild(0)->gameObject()->GetComponent<PathVictimBase>();
  ASSERT_EQ(walker8->BodySize(), 2) << "a pedestrian";
  // One unit from the hole, whose starting level is too low for a walker of size 2.
  walker8->transform()->SetPosition({14, 0, 15});
  w->advance(0.3);
  EXPECT_TRUE(walker8->tweener.IsPlaying()) << "the hole is smaller: it walks on";
  // Reaching the threshold of level 1 lifts the hole to level 2, which equals the walker's size
  // and is enough to make it stop.
  hole->score = static_cast<float>(Common::Inst().LevelThreshold(1));
  hole->CheckSize();
  walker8->transform()->SetPosition({14, 0, 15});
  w->advance(0.1);
  EXPECT_FALSE(walker8->tweener.IsPlaying()) << "stops beside a hole of its size";
  hole->transform()->SetPosition({15, 0, 80});
  // The two 0.2 s advances bracket the 0.3 s delay: still stopped after 0.2 s, walking after 0.4
  // s.
  w->advance(0.2);
  EXPECT_FALSE(walker8->tweener.IsPlaying()) << "walks on only 0.3 s after the hole left";
  w->advance(0.2);
  EXPECT_TRUE(walker8->tweener.IsPlaying());
}

class Houses : public MatchTest {
 protected:
  // A house of the table's first size-6 row with two parts sharing one material.
  House* MakeHouse(Vector3 at, engine::Color own) {
    engine::GameObject* go = engine::GameObject::Create("House");
    go->SetActive(false);
    go->SetLayer(engine::LayerMask::NameToLayer("Obstacle"));
    go->transform()->SetPosition(at);
    go->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize({4, 4, 4});
    box->SetCenter({0, 2, 0});
    shared = engine::Primitives::ColoredMaterial(own);
    // Both parts get the same material object, so a fade that changed it directly would also show
    // in shared.
    for (const char* name : {"Walls", "Roof"}) {
      engine::GameObject* part = engine::Primitives::Create(engine::PrimitiveType::Cube, name, shared);
      part->transform()->SetParent(go->transform(), false);
    }
    go->AddComponent<House>()->id = RowOfSize(6);
    go->SetActive(true);
    return go->GetComponent<House>();
  }
  std::shared_ptr<engine::Material> shared;
};

TEST_F(Houses, AHouseFadesOnceInAnEighthOfASecondAndComesBackInItsOwnColours) {
  engine::Color own(0.8f, 0.4f, 0.2f, 1);
  House* house = MakeHouse({0, 0, 0}, own);
  EXPECT_EQ(house->BodySize(), 6);
  house->ResetFade();  // not faded: nothing
  EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
  house->FadeNow();
  int tweens = engine::Tweens::ActiveCount();
  house->FadeNow();
  EXPECT_EQ(engine::Tweens::ActiveCount(), tweens) << "a second fade does nothing";
  // A little more than the 0.125 s fade, so the end colour has been reached.
  w->advance(0.13);
  auto* walls = house->transform()->Find("Walls")->gameObject()->GetComponent<engine::MeshRenderer>();
  engine::Color faded = walls->sharedMaterial()->color();
  EXPECT_NEAR(faded.a, 28.0f / 255, 1e-3);
  EXPECT_NEAR(faded.g, 1, 1e-3) << "8-bit (0, 255, 28)";
  EXPECT_NEAR(faded.b, 28.0f / 255, 1e-3);
  EXPECT_EQ(shared->color(), own) << "each part fades a copy of its own";
  house->ResetFade();
  w->advance(0.13);
  EXPECT_EQ(walls->sharedMaterial()->color(), own);
}

TEST_F(Houses, TheCameraSeesThroughBigVictimsBetweenItAndASmallerHole) {
  City_PlayerCtrl* player = MakePlayer();
  House* between = MakeHouse({0, 12, -8}, {1, 1, 1, 1});
  engine::GameObject* small = MakeVictim(RowOfSize(1), {0, 5, -3.6f}, {2, 2, 2});
  w->step();
  EXPECT_TRUE(between->isFade);
  EXPECT_FALSE(small->GetComponent<VictimBase>()->BodySize() > 1) << "(a victim the hole can swallow)";
  auto* cam = player->PlayerCamera()->gameObject()->GetComponent<CamCtrl>();
  // Both objects are recorded in preHit, including the small victim that the hole can swallow:
  // size decides about fading, not about being recorded.
  EXPECT_EQ(cam->preHit.size(), 2u);
  between->transform()->SetPosition({40, 0, 40});
  w->step();
  EXPECT_FALSE(between->isFade) << "out of the way: opaque again";
}

TEST_F(Houses, AVictimTakesItsSizeFromItsRowAndItsCentreOfMassFromRigPos) {
  engine::GameObject* go = engine::GameObject::Create("Prop");
  // RigPos is made a child before activation, which is when the victim picks it up and its local
  // position becomes the body's centre of mass.
  go->SetActive(false);
  auto* body = go->AddComponent<engine::Rigidbody>();
  go->AddComponent<engine::BoxCollider>();
  engine::GameObject* rig = engine::GameObject::Create("RigPos");
  rig->transform()->SetParent(go->transform());
  rig->transform()->SetLocalPosition({0, 0.7f, 0.2f});
  go->AddComponent<Victim>()->id = RowOfSize(3);
  go->SetActive(true);
  EXPECT_EQ(go->GetComponent<Victim>()->BodySize(), 3);
  EXPECT_EQ(body->centerOfMass(), Vector3(0, 0.7f, 0.2f));
  EXPECT_EQ(go->GetComponent<Victim>()->rigPos.get(), rig->transform());
}

}  // namespace
