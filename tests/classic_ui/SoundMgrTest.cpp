/*
 * Checks the sound service, which has one music source and a ring of eight effect voices on a
 * single object. Each effect takes the next voice in the ring, whatever that voice was playing.
 * The saved switches decide the mutes when the service is made, and the setters change them later.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/resources/AudioClip.h"
#include "foundation/GameLocalMgr.h"
#include "foundation/SoundMgr.h"
#include "foundation/SoundName.h"

namespace {

using classic::GameLocalMgr;
using classic::SoundMgr;

class SoundTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // The world goes first and the saved switches after it, so the next test starts with neither.
    w.reset();
    GameLocalMgr::ResetForTests();
  }
  // A sound service made with the saved switches.
  SoundMgr* Make(bool musicOn, bool soundOn) {
    // The switches have to be stored before the first Instance() call, since the service takes its
    // mutes from them as it is made.
    GameLocalMgr::Instance().SetIsMusic(musicOn);
    GameLocalMgr::Instance().SetIsSound(soundOn);
    return SoundMgr::Instance();
  }
  std::unique_ptr<maw::test::TestWorld> w = std::make_unique<maw::test::TestWorld>(maw::test::ClassicUiOptions());
};

TEST_F(SoundTest, EffectsTakeTheVoicesInTurn) {
  SoundMgr* s = Make(true, true);
  // Eight effect voices and the music source make nine.
  EXPECT_EQ(s->gameObject()->GetComponents<engine::AudioSource>().size(), 9u);
  std::vector<int> ids;
  for (int i = 0; i < 8; ++i) ids.push_back(s->play_sound("AudioClip/Tone", false));
  ids.push_back(s->play_sound("AudioClip/Click", false));
  EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 0}));
  EXPECT_EQ(s->sounds[0]->clip()->name(), "Click") << "the ninth replaces the first";
  EXPECT_EQ(s->sounds[1]->clip()->name(), "Tone");
  EXPECT_TRUE(s->sounds[0]->isPlaying());
  // The index names the voice to use next: the ninth sound took voice 0, so it is now 1.
  EXPECT_EQ(s->now_soundid, 1);

  // One-shots share the same ring and so get voice 1; the second argument makes it loop.
  EXPECT_EQ(s->play_one_shot("AudioClip/Tone", true), 1);
  EXPECT_TRUE(s->sounds[1]->loop());
  EXPECT_TRUE(s->sounds[1]->isPlaying());
}

TEST_F(SoundTest, SwitchesMuteAtCreationAndThroughTheSetters) {
  SoundMgr* s = Make(false, false);
  EXPECT_TRUE(s->music->mute());
  for (auto& v : s->sounds) EXPECT_TRUE(v->mute());
  int id = s->play_sound("AudioClip/Tone", true);
  EXPECT_EQ(s->now_soundid, 1) << "the ring advances while muted";
  w->advance(0.2);
  s->set_sound_mute(true);  // the on switch
  EXPECT_FALSE(s->sounds[id]->mute());
  EXPECT_TRUE(s->sounds[id]->isPlaying()) << "a looping effect still playing becomes audible";
  s->set_music_mute(true);
  EXPECT_FALSE(s->music->mute());
  s->set_music_mute(false);
  EXPECT_TRUE(s->music->mute());
}

TEST_F(SoundTest, StoppingEffectsLeavesTheMusic) {
  SoundMgr* s = Make(true, true);
  s->play_music(classic::SoundName::uiClick, true);
  EXPECT_TRUE(s->music->loop());
  EXPECT_EQ(s->music->clip()->name(), "UI_click");
  s->play_sound("AudioClip/Tone", true);
  s->play_sound("AudioClip/Tone", true);
  s->stop_all_sounds();
  for (auto& v : s->sounds) {
    EXPECT_FALSE(v->isPlaying());
    EXPECT_FALSE(v->clip());
  }
  EXPECT_TRUE(s->music->isPlaying());

  s->play_sound("AudioClip/Tone", true);
  // The voices run from 0 to 7, so -1 and 8 are just outside on either side and must be ignored.
  s->stop_sound(-1);
  s->stop_sound(8);
  s->change_soundvolume(8, 0.5f);
  // Stopping the effects does not rewind the ring. The two earlier effects used voices 0 and 1, so
  // this one plays on voice 2.
  EXPECT_TRUE(s->sounds[2]->isPlaying());
  s->change_soundvolume(2, 0.25f);
  EXPECT_FLOAT_EQ(s->sounds[2]->volume(), 0.25f);
  s->stop_sound(2);
  EXPECT_FALSE(s->sounds[2]->isPlaying());
  s->stop_music();
  EXPECT_FALSE(s->music->isPlaying());
  EXPECT_FALSE(s->music->clip());
}

}  // namespace
