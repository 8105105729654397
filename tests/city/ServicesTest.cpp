/*
 * Exercises the City game's shared services through their singletons: the per-frame update hub,
 * music and sound effects, clip loading, time formatting, and the match-wide values with their
 * data tables. Most cases run on the CityTest fixture, whose world `w` moves the engine on by
 * frames or by seconds; the time-formatting case needs no world. The services keep state between
 * calls, such as the sound switch, the sound list and the volume, so the sound case sets the
 * switch itself before each stage that depends on it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CityFixture.h"
#include "city_foundation/MonoController.h"
#include "city_foundation/PathData.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/resources/AudioClip.h"
#include "engine/scene/SceneManager.h"

namespace {

using maw::test::CityTest;
using namespace City;

class Services : public CityTest {};

// Update writes through `out` unchecked, so the pointer must be set before the first frame and the
// vector must outlive the component.
class LateProbe : public engine::Component {
 public:
  std::vector<std::string>* out = nullptr;

 protected:
  void Update() override { out->push_back("component update"); }
};

TEST_F(Services, TheMonoControllerRunsUpdatesThenLateUpdatesEveryFrame) {
  std::vector<std::string> order;
  engine::Ref<engine::GameObject> probe = engine::GameObject::Create("probe");
  probe->AddComponent<LateProbe>()->out = &order;
  MonoMgr& mono = MonoMgr::Inst();
  ASSERT_TRUE(mono.controller);
  EXPECT_EQ(mono.controller->gameObject()->name(), "MonoController");
  auto late = Action<>::FromFunction([&] { order.push_back("late"); });
  mono.AddLateUpdateListener(late);
  mono.AddUpdateListener(Action<>::FromFunction([&] { order.push_back("update"); }));
  w->step();
  // One entry each from the component, the update listener and the late listener. Just the last
  // place is checked, so the first two may come in either order.
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order.back(), "late") << "after every per-frame update of the scene";
  mono.RemoveLateUpdateListener(late);
  engine::Object::Destroy(probe.get());
  engine::SceneManager::LoadScene("Sandbox");
  w->step();
  // The frame after LoadScene has already run the listener, so the list is emptied before the two
  // counted frames.
  order.clear();
  w->step(2);
  EXPECT_EQ(order, (std::vector<std::string>{"update", "update"})) << "kept across scene loads";
}

TEST_F(Services, MusicLivesOnKeptObjectsAndItsSwitchMutesWithoutStopping) {
  MusicMgr& music = MusicMgr::Inst();
  music.SetBKMusic(true, "BgMusic");
  ASSERT_TRUE(music.bkMusic);
  EXPECT_EQ(music.bkMusic->gameObject()->name(), "BKMusic");
  EXPECT_TRUE(music.bkMusic->isPlaying());
  EXPECT_TRUE(music.bkMusic->loop());
  EXPECT_FLOAT_EQ(music.bkMusic->volume(), 0.7f);
  ASSERT_TRUE(music.bkMusic->clip());
  music.SetBKMusic(false, "BgMusic");
  EXPECT_TRUE(music.bkMusic->mute());
  EXPECT_TRUE(music.bkMusic->isPlaying()) << "muted, not stopped";
  music.SetBKMusic(true, "BgMusic");
  EXPECT_FALSE(music.bkMusic->mute());
  engine::SceneManager::LoadScene("Sandbox");
  w->step(2);
  EXPECT_TRUE(music.bkMusic) << "kept across scene loads";
}

TEST_F(Services, SoundsFollowTheSwitchAndStoppedOnesAreReclaimed) {
  MusicMgr& music = MusicMgr::Inst();
  // With the switch off, PlaySound adds no source and does not call back, so a caller cannot wait
  // for the callback.
  GameDataMgr::Inst().SaveData.soundIsOpen = false;
  bool called = false;
  music.PlaySound("UI_Click", false, [&](engine::AudioSource*) { called = true; });
  EXPECT_FALSE(called);
  EXPECT_TRUE(music.soundList.empty());

  GameDataMgr::Inst().SaveData.soundIsOpen = true;
  engine::AudioSource* made = nullptr;
  music.PlaySound("UI_Click", false, [&](engine::AudioSource* s) { made = s; });
  music.PlaySound("Move_Loop", true);
  ASSERT_EQ(music.soundList.size(), 2u);
  // The callback has run by the time PlaySound returns, and it receives the same source that the
  // list keeps.
  EXPECT_EQ(made, music.soundList[0].get());
  EXPECT_EQ(made->gameObject()->name(), "Sound");
  EXPECT_FLOAT_EQ(made->volume(), 1.0f);
  w->advance(0.5);  // the click is over; the looping one lives on
  ASSERT_EQ(music.soundList.size(), 1u);
  EXPECT_TRUE(music.soundList[0]->loop());

  GameDataMgr::Inst().SaveData.soundIsOpen = false;
  engine::AudioSource* sole = music.GetSoleAudioSource("Move_Loop");
  EXPECT_EQ(music.GetSoleAudioSource("Move_Loop"), sole) << "one dedicated source per name, not gated";
  EXPECT_FALSE(sole->isPlaying());
  // The new volume reaches the looping source already in the list and is remembered for later
  // sounds: the click played below starts at 0.5.
  music.ChangeSoundValue(0.5f);
  EXPECT_FLOAT_EQ(music.soundList[0]->volume(), 0.5f);
  EXPECT_FLOAT_EQ(sole->volume(), 1.0f) << "dedicated sources keep their volume";
  GameDataMgr::Inst().SaveData.soundIsOpen = true;
  music.PlaySound("UI_Click");
  EXPECT_FLOAT_EQ(music.soundList.back()->volume(), 0.5f);
  music.StopAllMusic();
  EXPECT_TRUE(music.soundList.empty());
  EXPECT_TRUE(music.soleSoundDic.empty());
}

TEST_F(Services, EveryCityClipLoadsFromTheAudioPage) {
  for (const char* clip : {"BgMusic", "UI_Click", "Move_Loop", "KillSwallow2", "kill_opponent", "Size_Up", "daojishi2",
                           "daojishi", "Level_Complete", "collectCoin"}) {
    auto c = ResourceMgr::Inst().Request<engine::AudioClip>("audio", clip, AssetPathData::AudioPath, std::string("Sound/") + clip);
    ASSERT_TRUE(c) << clip;
    EXPECT_GT(c->length(), 0.0f) << clip;
  }
}

TEST(CommonTime, FloatForTimeDropsHoursAndPadsSeconds) {
  struct Case {
    float seconds;
    const char* text;
  } cases[] = {{120, "2:00"}, {59, "0:59"}, {5, "0:05"}, {3661, "1:01"}, {0, "0:00"}, {119.9f, "1:59"}, {-3, "0:00"}};
  for (const Case& c : cases) EXPECT_EQ(Common::FloatForTime(c.seconds), c.text) << c.seconds;
}

TEST_F(Services, CommonReadsTheFourTablesAndResetsTheMatchValues) {
  Common& common = Common::Inst();
  // The largest size is the last valid index of the level list: 13 rows would give 12.
  EXPECT_EQ(common.maxBodySize, static_cast<int>(common.gulpvaleLevList.size()) - 1);
  EXPECT_GE(common.gulpvaleLevList.size(), 13u);
  EXPECT_GE(common.classicSkinList.size(), 12u);
  EXPECT_GE(common.levelItemList.size(), 4u);
  // Each row's id equals its position, so an id can serve as an index into the list.
  for (size_t i = 0; i < common.vicTableList.size(); ++i) EXPECT_EQ(common.vicTableList[i]->id, static_cast<int>(i));
  common.isGame = true;
  common.bodySize = 5;
  common.countDown = 3;
  common.ResetData();
  EXPECT_FALSE(common.isGame);
  EXPECT_EQ(common.bodySize, 1);
  EXPECT_EQ(common.AINumber, 7);
  EXPECT_FLOAT_EQ(common.downSpeed, 600);
  EXPECT_EQ(common.countDown, 120);
}

}  // namespace
