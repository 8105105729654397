/*
 * Exercises the level root from creation, through layout choice, restarts and stage switches, to
 * its destruction. The fixture puts a canvas in the scene, then the boot helper instantiates the
 * root and runs one frame. From there the tests mostly drive it by emitting events on the shared
 * EventMgr and read the outcome from the root's fields, the hole and the counters in Common.
 * Saves, counters and listeners outlive a single object, so the checks that assume a fresh save
 * rely on the base fixture's reset before each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "ClassicFixture.h"
#include "classic/BossRootCtrl.h"
#include "classic/GameRootCtrl.h"
#include "classic/OverRootCtrl.h"
#include "classic/PlayerControler.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "foundation/EventMgr.h"
#include "foundation/EventName.h"

namespace classic_test {
namespace {

using classic::Common;
using classic::EventMgr;
using classic::GameLocalMgr;
using classic::GameRootCtrl;

// The level root as the boot makes it: the template's copy with a GameRootCtrl added.
GameRootCtrl* SpawnGameRoot() {
  auto t = engine::Resources::Load<engine::Template>("Prefabs/GameRoot");
  // A template that fails to load is passed on as null; the callers' ASSERT_TRUE then stops the
  // test before anything dereferences it.
  if (!t) return nullptr;
  engine::GameObject* go = engine::Object::Instantiate(t);
  // Checked before the add below: a component already in the template would leave two level roots
  // on one object.
  EXPECT_FALSE(go->GetComponent<GameRootCtrl>()) << "the template must leave the level root to the boot";
  // The component is added by name and the cast is unchecked, so the string must keep naming the
  // class it is cast to.
  return static_cast<GameRootCtrl*>(go->AddComponent("GameRootCtrl"));
}

// The level root from the game's own template, in a scene with a "Canvas", after its first frame.
class GameRootFlow : public ClassicTest {
 protected:
  void SetUp() override {
    ClassicTest::SetUp();
    // The canvas has to exist before Boot, because the root looks it up in the scene by this name.
    auto* canvasGo = engine::GameObject::Create("Canvas", true);
    canvas = canvasGo->AddComponent<engine::Canvas>();
  }

  GameRootCtrl* Boot() {
    root = SpawnGameRoot();
    if (root) world.step();
    return root;
  }

  // An unset reference counts as inactive. This reads the object's own flag and ignores hidden
  // parents.
  bool Active(const engine::Ref<engine::Transform>& t) const { return t && t->gameObject()->activeSelf(); }
  // With no layout the placeholder text makes a name comparison fail readably instead of
  // dereferencing null.
  std::string LayoutName() const { return root->_curLevel ? root->_curLevel->name() : "(none)"; }
  static void Emit(const char* name) { EventMgr::Instance()->Emit(name); }

  engine::Canvas* canvas = nullptr;
  // Non-owning, and valid only until the root is destroyed; each Boot overwrites it.
  GameRootCtrl* root = nullptr;
};

TEST_F(GameRootFlow, CreationFindsTheStagesAndTheFirstFrameBuildsTheLayout) {
  ASSERT_TRUE(Boot());
  EXPECT_TRUE(root->_playerControler);
  EXPECT_TRUE(root->_overRootCtrl);
  EXPECT_TRUE(root->_bossRootCtrl);
  EXPECT_EQ(Common::Instance()._canvas.get(), canvas);
  EXPECT_TRUE(Active(root->_playerRoot));
  EXPECT_TRUE(Active(root->_levelRoot));
  EXPECT_FALSE(Active(root->_overRoot));
  EXPECT_FALSE(Active(root->_bossRoot));

  // A fresh save plays layout 0 under LevelRoot; everything but its floor is swallowable.
  ASSERT_TRUE(root->_curLevel);
  EXPECT_EQ(LayoutName(), "Level0(Clone)");
  EXPECT_EQ(root->_curLevel->transform()->parent(), root->_levelRoot.get());
  // The floor is the one child left out of the count: a layout with 10 children gives a maximum of
  // 9.
  EXPECT_EQ(Common::Instance()._levelMaxChild, root->_curLevel->transform()->childCount() - 1);
  EXPECT_GT(Common::Instance()._levelMaxChild, 0);
  EXPECT_EQ(Common::Instance()._levelCurChild, 0);
}

TEST_F(GameRootFlow, TheSavedLevelChoosesTheLayout) {
  // Up to outLevel 12 the layout number is outLevel itself, and curLevel is ignored: {5, 6} gives
  // Level5. Beyond that curLevel decides: {13, 6} gives Level6 and {27, 11} gives Level11.
  struct Case {
    int outLevel, curLevel;
    const char* layout;
  } cases[] = {{0, 6, "Level0"}, {5, 6, "Level5"}, {12, 6, "Level12"}, {13, 6, "Level6"}, {27, 11, "Level11"}};
  ASSERT_TRUE(Boot());
  for (const Case& c : cases) {
    GameLocalMgr::Instance().SetOutLevel(c.outLevel);
    GameLocalMgr::Instance().SetCurLevel(c.curLevel);
    root->createLevel();
    EXPECT_EQ(LayoutName(), std::string(c.layout) + "(Clone)") << c.outLevel;
    EXPECT_EQ(Common::Instance()._levelMaxChild, root->_curLevel->transform()->childCount() - 1);
  }
}

TEST_F(GameRootFlow, RestartRebuildsTheSameLayoutAndDropsTheOldOne) {
  ASSERT_TRUE(Boot());
  // Held as a Ref, not a raw pointer, so that it can still be tested after the object is gone.
  engine::Ref<engine::GameObject> old = root->_curLevel;
  // Any non-zero count would do; it makes the return to 0 observable.
  Common::Instance()._levelCurChild = 7;
  Emit(classic::EventName::gameRestarte);
  EXPECT_NE(root->_curLevel.get(), old.get());
  EXPECT_EQ(LayoutName(), "Level0(Clone)");
  EXPECT_EQ(Common::Instance()._levelCurChild, 0);
  // The old layout's removal is checked only after a frame; a child count of 1 then shows that it
  // does not linger beside the new one.
  world.step();
  EXPECT_FALSE(old);
  EXPECT_EQ(root->_levelRoot->childCount(), 1);
}

TEST_F(GameRootFlow, StageEventsSwitchWhatIsShown) {
  struct Case {
    const char* before;  // event fired first (or none)
    const char* event;
    bool player, level, over, boss;
    // Whether the event replaces the layout object: starting a stage keeps it, ending one builds
    // another.
    bool rebuilt;
  } cases[] = {
      {nullptr, classic::EventName::overGameStart, false, false, true, false, false},
      {classic::EventName::overGameStart, classic::EventName::overGameEnd, true, true, false, false, true},
      {nullptr, classic::EventName::BossGameStart, false, false, false, true, false},
      {classic::EventName::BossGameStart, classic::EventName::BossGameEnd, true, true, false, false, true},
      {classic::EventName::overGameStart, classic::EventName::BossGameStart, false, false, false, true, false},
      // A result screen left over from an earlier stage names the other stage: the shown one still closes.
      {classic::EventName::BossGameStart, classic::EventName::overGameEnd, true, true, false, false, true},
      {classic::EventName::overGameStart, classic::EventName::BossGameEnd, true, true, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    ASSERT_TRUE(Boot());
    if (c.before) Emit(c.before);
    // Taken after the preparatory event, so a rebuild is attributed to the tested event alone.
    engine::Ref<engine::GameObject> layout = root->_curLevel;
    Emit(c.event);
    EXPECT_EQ(Active(root->_playerRoot), c.player);
    EXPECT_EQ(Active(root->_levelRoot), c.level);
    EXPECT_EQ(Active(root->_overRoot), c.over);
    EXPECT_EQ(Active(root->_bossRoot), c.boss);
    EXPECT_EQ(root->_curLevel.get() != layout.get(), c.rebuilt);
    if (c.rebuilt) {
      // Unlike Active, this also needs the parents to be active, so a layout rebuilt under a
      // hidden LevelRoot would fail.
      EXPECT_TRUE(root->_curLevel->activeInHierarchy());
    }
    // Removed at once, so the next pass boots into a scene with a single level root answering
    // events.
    engine::Object::DestroyImmediate(root->gameObject());
  }
}

TEST_F(GameRootFlow, TheFiveListenersLeaveWithTheLevelRoot) {
  const char* events[] = {classic::EventName::gameRestarte, classic::EventName::overGameStart,
                          classic::EventName::overGameEnd, classic::EventName::BossGameStart,
                          classic::EventName::BossGameEnd};
  ASSERT_TRUE(Boot());
  for (const char* e : events) EXPECT_EQ(EventMgr::Instance()->dic.count(e), 1u) << e;
  engine::Object::Destroy(root->gameObject());
  world.step();
  for (const char* e : events) {
    // The event's entry itself must be gone, not merely emptied, and emitting it with nobody
    // listening must not throw.
    EXPECT_EQ(EventMgr::Instance()->dic.count(e), 0u) << e;
    EXPECT_NO_THROW(Emit(e));
  }
}

TEST_F(GameRootFlow, EachLayoutPutsTheHoleBackForANewRun) {
  GameLocalMgr::Instance().SetIsNewPlayer(true);
  ASSERT_TRUE(Boot());
  classic::PlayerControler* hole = root->_playerControler.get();
  // The state is pushed off its starting values first; otherwise the checks after the restart
  // could pass without anything being reset.
  hole->transform()->SetPosition({6, 0, -4});
  hole->_Camera->transform()->SetLocalPosition({0, 0, 0});
  hole->_Camera->transform()->SetLocalRotation(engine::Quaternion::Euler(90, 0, 0));
  hole->visuals->SetLocalScale({3, 1, 3});
  hole->score = 40;
  hole->outScore = 90;
  hole->sizeLevel = 3;
  hole->imageMat->SetFloat("_Angle", 200);
  hole->TimeBarMat->SetColor("_MainColor", engine::Color::red());
  // The restart keeps this timer and derives the clock text from it: 75 seconds is 1 minute and 15
  // seconds, hence "1:15" below.
  Common::Instance()._gameTimer = 75;

  Emit(classic::EventName::gameRestarte);
  engine::Vector3 p = hole->transform()->position();
  EXPECT_NEAR(p.x, 0, 1e-5f);
  EXPECT_NEAR(p.z, 0, 1e-5f);
  engine::Vector3 cam = hole->_Camera->transform()->localPosition();
  EXPECT_NEAR(cam.y, 28, 1e-4f);
  EXPECT_NEAR(cam.z, -19, 1e-4f);
  EXPECT_NEAR(hole->_Camera->transform()->localEulerAngles().x, 55, 1e-3f);
  EXPECT_NEAR(hole->visuals->localScale().x, 1, 1e-6f);
  EXPECT_EQ(hole->score, 0);
  EXPECT_EQ(hole->outScore, 0);
  EXPECT_EQ(hole->sizeLevel, 1);
  EXPECT_FALSE(hole->sizeUp);
  EXPECT_EQ(hole->imageMat->GetFloat("_Angle"), 0);
  EXPECT_EQ(hole->TimeBarMat->GetFloat("_Angle"), 360);
  EXPECT_EQ(hole->TimeBarMat->GetColor("_MainColor"), engine::Color::green());
  EXPECT_EQ(hole->Text_MaxTime->text(), "1:15");
  EXPECT_FALSE(hole->TimeBar->gameObject()->activeSelf());  // a new player's first run has no time bar

  // The flag is read again at each restart, so the same root shows the bar without a new boot.
  GameLocalMgr::Instance().SetIsNewPlayer(false);
  Emit(classic::EventName::gameRestarte);
  EXPECT_TRUE(hole->TimeBar->gameObject()->activeSelf());
}

TEST_F(GameRootFlow, TheHoleFindsItsPartsAndSizeTables) {
  ASSERT_TRUE(Boot());
  classic::PlayerControler* hole = root->_playerControler.get();
  EXPECT_TRUE(hole->_Camera && hole->visuals && hole->playerCanvas && hole->scoreIndicator);
  EXPECT_TRUE(hole->Effect_Magnet && hole->Effect_AddSpeed && hole->DirectionRing && hole->TimeBar);
  EXPECT_TRUE(hole->detector1 && hole->detector2 && hole->Text_MaxTime);
  EXPECT_FALSE(hole->Effect_Magnet->gameObject()->activeSelf());
  EXPECT_FALSE(hole->Effect_AddSpeed->gameObject()->activeSelf());
  EXPECT_EQ(hole->colliders.size(), 4u);
  // Four rows match the fixture thresholds 0, 100, 300 and 700, which shows that the table came
  // from the fixture configuration.
  EXPECT_EQ(hole->_holeLevels.size(), 4u);
  EXPECT_EQ(hole->_obstacleses.size(), 12u);
  EXPECT_EQ(hole->_Hole_SpeedArr[0], 8);
  EXPECT_EQ(hole->_Hole_SpeedArr[11], 32);
  EXPECT_FLOAT_EQ(hole->_TMPSizeArr[5], 1.6f);
  EXPECT_FLOAT_EQ(hole->_CameraPosArr[3].y, 47.5f);
  EXPECT_FLOAT_EQ(hole->_CameraPosArr[11].z, -78);
  // The size is cut to a whole number and capped at the last of the 12 entries: 4.9 gives 4, while
  // 30 gives 11.
  EXPECT_EQ(classic::PlayerControler::SizeIndex(0.5f), 0);
  EXPECT_EQ(classic::PlayerControler::SizeIndex(4.9f), 4);
  EXPECT_EQ(classic::PlayerControler::SizeIndex(30), 11);
  // The ring's materials are the hole's own copies, not the shared assets.
  EXPECT_NE(hole->imageMat.get(), engine::Resources::Load<engine::Material>("Materials/Hole_Progress").get());
}

// Built on the base fixture because GameRootFlow would create the canvas. Its absence is logged
// and leaves _canvas unset, but must not prevent the layout from being built.
TEST_F(ClassicTest, WithoutACanvasTheLevelRootStillBuilds) {
  GameRootCtrl* root = SpawnGameRoot();
  ASSERT_TRUE(root);
  world.step();
  EXPECT_TRUE(world.logs().Contains("no scene object \"Canvas\""));
  EXPECT_FALSE(Common::Instance()._canvas);
  EXPECT_TRUE(root->_curLevel);
}

}  // namespace
}  // namespace classic_test
