/*
 * Checks how the player's hole swallows victims, grows, moves, sounds and meets other holes. The
 * level is kept in the shared Common::bodySize, while score, subScore, kill and speed belong to
 * the player object; a test that sets the level directly calls RefreshScale when it needs the hole
 * resized. EatVictim adds experience and raises the level at the threshold, and CheckSize applies
 * the same rule to a score set by hand. Joystick input, skin changes and revival arrive as
 * EventCenter events, and sounds are observed through the EventTrace sink that the fixture
 * installs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "MatchFixture.h"
#include "city/hole/EatBaseCtrl.h"
#include "city/hole/EatAICtrl.h"
#include "city/hole/SkinCtrl.h"
#include "city/ui/UIName.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/EventTrace.h"
#include "engine/physics/SphereCollider.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Material.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Text.h"

namespace City {
// The swallow trigger's hooks, reachable from the test.
class OpenEat : public PlayerEatCtrl {
 public:
  using PlayerEatCtrl::OnTriggerEnter;
  using PlayerEatCtrl::OnTriggerExit;
};
}  // namespace City

namespace {

using maw::test::MatchTest;
using namespace City;

class PlayerHole : public MatchTest {
 protected:
  void SetUp() override {
    MatchTest::SetUp();
    GameDataMgr::Inst().SaveData.soundIsOpen = true;
    engine::EventTrace::SetSink([this](const std::string& bus, const std::string& event, const nlohmann::json& p) {
      if (bus == "city-sound" && event == "PlaySound") sounds.push_back(p["clip"]);
    });
    player = MakePlayer();
    w->step();
  }
  void TearDown() override {
    // The sink captured this fixture's this pointer, so it is removed before the fixture goes; a
    // sound played later would otherwise write into a dead object.
    engine::EventTrace::SetSink(nullptr);
    MatchTest::TearDown();
  }
  int Popups() const { return player->playerCanvas->childCount() - 1; }  // "NameTxt" is one child

  City_PlayerCtrl* player = nullptr;
  std::vector<std::string> sounds;
};

TEST_F(PlayerHole, ScoreFillsTheRingAndTheThresholdGrowsItDroppingTheSurplus) {
  Common& common = Common::Inst();
  int tree = RowOfSize(3);
  int threshold = common.LevelThreshold(1);
  int exp = common.vicTableList[static_cast<size_t>(tree)]->experience;
  // One point short of the threshold, so the tree's experience carries it over. The rest is
  // dropped from score, while subScore takes the full experience on top of 100.
  player->score = static_cast<float>(threshold - 1);
  player->subScore = 100;
  engine::GameObject* v = MakeVictim(tree, {50, 0, 0});
  player->EatVictim(v->GetComponent<VictimBase>());
  EXPECT_EQ(common.bodySize, 2);
  EXPECT_FLOAT_EQ(player->score, 0) << "the surplus is dropped";
  EXPECT_FLOAT_EQ(player->subScore, 100.0f + static_cast<float>(exp));
  EXPECT_FLOAT_EQ(player->speed, 8);
  EXPECT_FLOAT_EQ(player->imageMat->GetFloat("_Angle"), 0);
  // Half the threshold of level 2 fills half the ring: 360 * 0.5 = 180.
  player->score = static_cast<float>(common.LevelThreshold(2)) / 2;
  player->CheckSize();
  EXPECT_FLOAT_EQ(player->imageMat->GetFloat("_Angle"), 180);

  common.bodySize = common.maxBodySize;
  sounds.clear();
  player->score = static_cast<float>(common.LevelThreshold(common.maxBodySize));
  player->CheckSize();
  EXPECT_EQ(common.bodySize, common.maxBodySize) << "the top level stays";
  EXPECT_FLOAT_EQ(player->score, 0) << "and still restarts its score";
  EXPECT_EQ(sounds, (std::vector<std::string>{"Size_Up"}));
}

TEST_F(PlayerHole, GrowingSetsCollidersRimAndLabelForTheLevel) {
  Common& common = Common::Inst();
  ASSERT_EQ(common.maxBodySize, 12);
  for (int level : {1, 2, 9}) {
    SCOPED_TRACE(level);
    common.bodySize = level;
    player->RefreshScale();
    float l = static_cast<float>(level);
    EXPECT_FLOAT_EQ(player->eatColl->size().x, 3 * l);
    EXPECT_FLOAT_EQ(player->eatColl->size().z, 3 * l);
    EXPECT_FLOAT_EQ(player->eatColl->size().y, 2.5f) << "height unchanged";
    // The radius runs slightly ahead of the level: 2 * 1.02 = 2.04 at level 2 and 9 * 1.09 = 9.81
    // at level 9.
    float radius = l * (1 + l / 100);
    for (auto* s : {player->detector.get(), player->eatAIColl.get(), player->bodyColl.get()}) EXPECT_FLOAT_EQ(s->radius(), radius);
    // Works out to 500 + l + l * l / 2000. At level 9 that is 504.5 * 1.009 = 509.04, so the inner
    // edge checked below is at 9.04, within 0.1 of the level.
    float out = (l * 0.5f + 500) * (1 + l / 1000);
    EXPECT_NEAR(player->colliders[0]->center().x, out, 1e-3);
    EXPECT_NEAR(player->colliders[3]->center().z, -out, 1e-3);
    // The rim's inner edge stays at the opening's edge: the box half 10 m, its object 490 m back.
    EXPECT_NEAR(player->colliders[0]->center().x - 490 - 10, l, 0.1);
    w->advance(1.05);
    EXPECT_EQ(player->nameTxt->fontSize(), City_PlayerCtrl::GetSizeByLev(level, 12, 20, 80));
    EXPECT_NEAR(player->nameTxt->transform()->localPosition().y, City_PlayerCtrl::GetSizeByLev(level, 12, 20, 90), 1e-3);
  }
}

TEST(HoleGrowthSizes, LinearThenTruncated) {
  // The share cur / max is held between 0 and 1 and the fraction of the result is cut off: 20 + 60
  // / 9 = 26.67 gives 26, while a cur of 20 with a max of 9 counts as full and gives 80. A max of
  // 0 gives the upper size.
  struct Case {
    int cur, max;
    float lo, hi;
    int size;
  } cases[] = {{1, 9, 20, 80, 26}, {1, 9, 20, 90, 27}, {9, 9, 20, 80, 80}, {20, 9, 20, 80, 80}, {0, 9, 20, 80, 20}, {1, 0, 20, 80, 80}};
  for (const Case& c : cases) EXPECT_EQ(City_PlayerCtrl::GetSizeByLev(c.cur, c.max, c.lo, c.hi), c.size) << c.cur << "/" << c.max;
}

TEST_F(PlayerHole, TheZoomLastsAboutHalfASecondAndEndsShortOfItsTarget) {
  Common::Inst().bodySize = 2;
  player->RefreshScale();
  w->advance(0.45);
  float mid = player->visuals->localScale().x;
  w->advance(0.2);
  // Read at 0.65 s and compared again at 1.15 s: unchanged means the zoom is over, and a value
  // between 1.9 and 2 shows that it stopped just before the level's full scale of 2.
  float end = player->visuals->localScale().x;
  w->advance(0.5);
  EXPECT_LT(mid, end);
  EXPECT_LT(end, 2.0f) << "the step at t >= 1 never comes";
  EXPECT_GT(end, 1.9f);
  EXPECT_FLOAT_EQ(player->visuals->localScale().x, end) << "ended";
  EXPECT_GT(player->playerCamera->transform()->localPosition().y, 31.0f);
}

TEST_F(PlayerHole, OneSwallowSoundPerTwoSwallowsInAnEighthOfASecondButAPopUpEach) {
  Common::Inst().isGame = true;
  int cone = RowOfSize(1);
  player->EatVictim(MakeVictim(cone, {50, 0, 0})->GetComponent<VictimBase>());
  // No time passes between the two calls, so both fall in one 0.125 s window and share a sound;
  // the next victim comes 0.15 s later and gets its own.
  player->EatVictim(MakeVictim(cone, {52, 0, 0})->GetComponent<VictimBase>());
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "KillSwallow2"), 1);
  EXPECT_EQ(Popups(), 2);
  w->advance(0.15);
  player->EatVictim(MakeVictim(cone, {54, 0, 0})->GetComponent<VictimBase>());
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "KillSwallow2"), 2);
  w->advance(1.1);
  EXPECT_EQ(Popups(), 0) << "each pop-up goes when it has risen";
}

TEST_F(PlayerHole, AVictimIsCountedOnceAndGoesWhenItLeavesBelowTheGround) {
  engine::GameObject* child = engine::GameObject::Create("TestEat");
  child->transform()->SetParent(player->transform(), false);
  auto* eat = child->AddComponent<OpenEat>();
  engine::GameObject* v = MakeVictim(RowOfSize(1), {0, 0, 0});
  auto* box = v->GetComponent<engine::BoxCollider>();
  eat->OnTriggerEnter(box);
  EXPECT_FLOAT_EQ(player->subScore, 0) << "not on the layer falling into the player's hole";
  // Layers are looked up by their exact name, and the project spells this one Vicitm; another
  // spelling here would not find it.
  v->SetLayer(engine::LayerMask::NameToLayer("Vicitm"));
  eat->OnTriggerEnter(box);
  eat->OnTriggerEnter(box);  // it bounced
  EXPECT_FLOAT_EQ(player->subScore, static_cast<float>(Common::Inst().vicTableList[0]->experience));
  player->victims.push_back(v->GetComponent<engine::Rigidbody>());
  eat->OnTriggerExit(box);
  EXPECT_TRUE(v->activeSelf()) << "still above -0.5";
  // Leaving the trigger is not enough: a victim that bounces out upwards stays active, and it
  // takes a position below -0.5, here -0.6, to remove it.
  v->transform()->SetPosition({0, -0.6f, 0});
  eat->OnTriggerExit(box);
  EXPECT_FALSE(v->activeSelf());
  EXPECT_TRUE(player->victims.empty());
}

TEST_F(PlayerHole, ThePullInReachIsTheLevelAndOnlyForVictimsItsSize) {
  Common& common = Common::Inst();
  common.isGame = true;
  common.bodySize = 2;
  // The tree at 1.5 is within the level-2 reach but too big, the bench at 1.6 meets both rules,
  // and the small victim at 2.6 is too far. At level 3 the reach covers 2.6 and size 3 fits, so
  // all three fall.
  engine::GameObject* tree = MakeVictim(RowOfSize(3), {1.5f, 0, 0});
  engine::GameObject* bench = MakeVictim(RowOfSize(2), {0, 0, 1.6f});
  engine::GameObject* far = MakeVictim(RowOfSize(1), {0, 0, 2.6f});
  w->step();
  int obstacle = engine::LayerMask::NameToLayer("Obstacle");
  EXPECT_EQ(tree->layer(), obstacle) << "size 3 next to a level-2 hole";
  EXPECT_EQ(bench->layer(), engine::LayerMask::NameToLayer("Vicitm"));
  EXPECT_FALSE(bench->GetComponent<engine::Rigidbody>()->isKinematic()) << "it falls";
  EXPECT_EQ(far->layer(), obstacle) << "beyond the reach of 2";
  EXPECT_EQ(player->victims.size(), 1u);
  common.bodySize = 3;
  w->step();
  EXPECT_EQ(tree->layer(), engine::LayerMask::NameToLayer("Vicitm"));
  EXPECT_EQ(far->layer(), engine::LayerMask::NameToLayer("Vicitm"));
  EXPECT_EQ(player->victims.size(), 3u);
}

TEST_F(PlayerHole, TheJoystickMovesTheHoleAndItsSoundWhileSoundIsOn) {
  Common::Inst().isGame = true;
  EventCenter::Inst().EventTrigger(EventName::CheckDir, engine::Vector2(1, 0));
  w->advance(1);
  EXPECT_NEAR(player->transform()->position().x, 7, 0.3) << "7 units a second at level 1";
  EXPECT_TRUE(player->moveSource->isPlaying());
  engine::Vector3 facing = player->directionRing->forward();
  EventCenter::Inst().EventTrigger(EventName::CheckDir, engine::Vector2(0, 0));
  w->step(2);
  EXPECT_FALSE(player->moveSource->isPlaying()) << "a released joystick stops it at once";
  EXPECT_NEAR(engine::Vector3::Distance(player->directionRing->forward(), facing), 0, 1e-4) << "the ring keeps facing";
  GameDataMgr::Inst().SaveData.soundIsOpen = false;
  EventCenter::Inst().EventTrigger(EventName::CheckDir, engine::Vector2(0, 1));
  w->advance(0.5);
  EXPECT_FALSE(player->moveSource->isPlaying());
}

TEST_F(PlayerHole, ARotarySkinKeepsTheRingStill) {
  int rotary = -1;
  // Searches the skin prefabs for the first one flagged isRotary, so the test does not depend on a
  // particular skin number. The flag is read from the template's first component.
  for (int i = 0; i < 12 && rotary < 0; ++i) {
    auto t = engine::Resources::Load<engine::Template>("Gulpvale/Prefabs/Player/Skin/Skin" + std::to_string(i));
    if (t->json()["components"][0]["isRotary"].get<bool>()) rotary = i;
  }
  ASSERT_GE(rotary, 0);
  GameDataMgr::Inst().SaveData.skinIndex = rotary;
  EventCenter::Inst().EventTrigger(EventName::UpdateSkin);
  w->step();
  ASSERT_TRUE(player->skinCtrl && player->skinCtrl->isRotary);
  EXPECT_EQ(player->skinTrans->childCount(), 1) << "the old model went";
  Common::Inst().isGame = true;
  EventCenter::Inst().EventTrigger(EventName::CheckDir, engine::Vector2(1, 0));
  engine::Quaternion before = player->directionRing->rotation();
  engine::Quaternion skin = player->skinCtrl->transform()->rotation();
  w->advance(0.5);
  EXPECT_TRUE(player->directionRing->rotation() == before);
  EXPECT_FALSE(player->skinCtrl->transform()->rotation() == skin) << "the skin spins by itself";
  // There is no skin 99: the failed load is logged and skin 0 is shown, so skinCtrl stays set.
  GameDataMgr::Inst().SaveData.skinIndex = 99;
  EventCenter::Inst().EventTrigger(EventName::UpdateSkin);
  EXPECT_TRUE(w->logs().Contains("no skin Gulpvale/Prefabs/Player/Skin/Skin99"));
  EXPECT_TRUE(player->skinCtrl) << "skin 0 in its place";
}

// Hole against hole: the bigger swallows the smaller once the centres are within the level difference.
TEST_F(PlayerHole, HolesSwallowEachOtherByLevelDifferenceWithinThatDistance) {
  Common& common = Common::Inst();
  common.isGame = true;
  // A swallow needs the distance to be below the level difference: 5 against 2 gives 3, so 2.9 is
  // a swallow and 3.2 is not. Equal levels give 0, so even 0.1 apart nothing happens.
  struct Case {
    int player, ai;
    float apart;
    const char* outcome;
  } cases[] = {{2, 1, 0.9f, "player eats"}, {2, 1, 1.2f, "none"},   {5, 2, 2.9f, "player eats"},
               {5, 2, 3.2f, "none"},        {3, 3, 0.1f, "none"},   {1, 3, 1.9f, "ai eats"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.player) + " vs " + std::to_string(c.ai) + " at " + std::to_string(c.apart));
    // A player swallowed in one case is inactive and has the lose screen open, so both are reset
    // before the next.
    player->gameObject()->SetActive(true);
    UIMgr::Inst().HideAllUI();
    common.bodySize = c.player;
    player->RefreshScale();
    player->transform()->SetPosition({0, 0, 0});
    AIPlayerCtrl* ai = MakeAI({c.apart, 0, 0});
    // CheckSize grows one level and restarts the score, so the AI climbs in a loop: level 3 needs
    // the thresholds of 1 and 2 in turn.
    for (int l = 1; l < c.ai; ++l) {
      ai->score = static_cast<float>(common.LevelThreshold(l));
      ai->CheckSize();
    }
    int kills = player->kill;
    float aiScore = ai->subScore;
    w->step(3);
    std::string outcome = player->kill > kills ? "player eats" : !player->gameObject()->activeSelf() ? "ai eats" : "none";
    EXPECT_EQ(outcome, c.outcome);
    if (outcome == "player eats") {
      EXPECT_TRUE(ai->IsDie());
      EXPECT_FALSE(ai->eatPlayerColl->enabled());
    }
    if (outcome == "ai eats") {
      EXPECT_FLOAT_EQ(ai->subScore, aiScore + 10);
      EXPECT_TRUE(UIMgr::Inst().GetUI(UIName::GameLoseUI));
    }
    // Without this the AI would still be near the player in the next case; the step lets the
    // destruction finish.
    engine::Object::Destroy(ai->gameObject());
    w->step();
  }
}

TEST_F(PlayerHole, ARevivedHoleIsOneLevelBiggerWhereItWasSwallowed) {
  Common& common = Common::Inst();
  common.bodySize = 3;
  player->transform()->SetPosition({12, 0, -4});
  player->subScore = 77;
  player->kill = 2;
  // Given a value to show that reviving restarts the score towards the next level but keeps
  // subScore and kill.
  player->score = 5;
  player->BePlayerEaten();
  EXPECT_FALSE(player->gameObject()->activeSelf());
  EventCenter::Inst().EventTrigger(EventName::Revive);
  EXPECT_TRUE(player->gameObject()->activeSelf());
  EXPECT_EQ(common.bodySize, 4);
  EXPECT_FLOAT_EQ(player->score, 0);
  EXPECT_FLOAT_EQ(player->subScore, 77);
  EXPECT_EQ(player->kill, 2);
  EXPECT_FLOAT_EQ(player->speed, 10);
  EXPECT_EQ(player->transform()->position(), engine::Vector3(12, 0, -4));
}

}  // namespace
