/*
 * Checks audio sources against the world's clock, without a sound device. Sources made on new
 * objects play silent clips of known length, and advancing the world decides when they end. Later
 * tests install an output that records each voice, to show which starts, settings, pauses and
 * stops the audio system passes on.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/resources/AudioClip.h"
#include "engine/scene/ComponentRegistry.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;
using maw::test::TestWorld;

// At a rate of 1000 with one channel a sample lasts a millisecond, so 0.5 seconds gives 500
// samples.
std::shared_ptr<AudioClip> Clip(float seconds) {
  return std::make_shared<AudioClip>(static_cast<int>(seconds * 1000), 1, 1000);
}

// An output that records what the sources ask of it.
class FakeOutput final : public AudioOutput {
 public:
  // The last state that the output was told for one voice.
  struct Voice {
    std::shared_ptr<AudioClip> clip;
    VoiceSettings settings;
    float start = 0;
    bool stopped = false;
    bool paused = false;
  };
  // Stopped voices stay in the map so that a test can still look at them. Its size is thus the
  // number of voices ever started, as long as only known ids are passed in: indexing with an
  // unknown id would add an entry.
  std::map<int, Voice> voices;
  // Ids count up from 1 in order of starting, which lets tests name voices as 1 and 2.
  int next = 1;

  int Start(const std::shared_ptr<AudioClip>& clip, const VoiceSettings& s, float startSeconds) override {
    voices[next] = Voice{clip, s, startSeconds};
    return next++;
  }
  void Stop(int v) override { voices[v].stopped = true; }
  void SetPaused(int v, bool p) override { voices[v].paused = p; }
  void Update(int v, const VoiceSettings& s) override { voices[v].settings = s; }
  // Counts a paused voice as sounding, since only a stop ends it.
  int sounding() const {
    int n = 0;
    for (auto& [id, v] : voices)
      if (!v.stopped) ++n;
    return n;
  }
};

class AudioTest : public ::testing::Test {
 protected:
  // Puts each source on its own new object. Without a clip the source can still play one-shots.
  AudioSource* Source(std::shared_ptr<AudioClip> clip = nullptr) {
    auto* s = GameObject::Create("Sound")->AddComponent<AudioSource>();
    if (clip) s->SetClip(std::move(clip));
    return s;
  }
  TestWorld w_;
};

TEST_F(AudioTest, ASourceStopsWhenItsClipLengthHasPassed) {
  AudioSource* s = Source(Clip(1.0f));
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  w_.advance(0.5);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.5f, 0.02f);
  // The total is now 1.05 seconds, just past the clip's end. The position returns to zero and the
  // system lets go of the source.
  w_.advance(0.55);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->time(), 0.0f);
  EXPECT_EQ(AudioSystem::Get().activeCount(), 0u);
}

// Tree dumps show whether a source sounds: a read-only field of the class.
TEST_F(AudioTest, WhetherItSoundsIsAReadOnlyField) {
  // Writing a field needs a context for references, but this field is a plain true or false, so
  // the context has nothing real to give.
  struct NoRefs : FieldWriteContext {
    nlohmann::json ObjectRef(const GameObject*) override { return nullptr; }
    nlohmann::json AssetRef(const std::shared_ptr<Asset>&) override { return nullptr; }
  } ctx;
  AudioSource* s = Source(Clip(1.0f));
  const FieldInfo* f = ComponentRegistry::instance().ClassOf(*s)->FindField("isPlaying");
  ASSERT_TRUE(f);
  // Reads through the registered field instead of calling the getter, which is the way a tree dump
  // sees the value.
  auto written = [&] {
    nlohmann::json out;
    f->write(*s, out, ctx);
    return out;
  };
  EXPECT_EQ(written(), false);
  s->Play();
  EXPECT_EQ(written(), true);
  w_.advance(1.1);
  EXPECT_EQ(written(), false);
}

TEST_F(AudioTest, LoopingWrapsPitchScalesAndTimeScaleDoesNot) {
  AudioSource* looped = Source(Clip(1.0f));
  looped->SetLoop(true);
  looped->Play();
  AudioSource* fast = Source(Clip(1.0f));
  fast->SetPitch(2.0f);
  fast->Play();
  // With game time stopped, anything that still moves on must be following real time.
  Time::SetTimeScale(0.0f);  // sound keeps real time
  w_.advance(0.6);
  // At pitch 2 a one second clip lasts 0.5 seconds, so it is over after 0.6.
  EXPECT_FALSE(fast->isPlaying());
  w_.advance(0.8);
  EXPECT_TRUE(looped->isPlaying());
  // 1.4 seconds into a one second loop the position has wrapped once, to 0.4.
  EXPECT_NEAR(looped->time(), 0.4f, 0.05f);
  Time::SetTimeScale(1.0f);
}

TEST_F(AudioTest, OneShotsLayerAndEndOnTheirOwn) {
  AudioSource* s = Source();
  s->PlayOneShot(Clip(0.5f));
  s->PlayOneShot(Clip(1.0f), 0.5f);
  EXPECT_TRUE(s->isPlaying());
  w_.advance(0.6);
  // The half second one-shot is over, but the one second one keeps the source playing. At 1.1
  // seconds both have ended.
  EXPECT_TRUE(s->isPlaying());
  w_.advance(0.5);
  EXPECT_FALSE(s->isPlaying());
  // Stop ends one-shots too.
  s->PlayOneShot(Clip(3.0f));
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, PauseHoldsTheClock) {
  AudioSource* s = Source(Clip(1.0f));
  s->Play();
  w_.advance(0.5);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  // The pause is longer than the whole clip, so a clock that kept running would have ended it. The
  // position has to be 0.5 still, which leaves half a second to play.
  w_.advance(2.0);
  s->UnPause();
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.5f, 0.02f);
  w_.advance(0.6);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, ChangingTheClipStopsAndPlayRestarts) {
  AudioSource* s = Source(Clip(1.0f));
  s->Play();
  w_.advance(0.5);
  // Play on a source that is already playing starts again from zero.
  s->Play();
  EXPECT_FLOAT_EQ(s->time(), 0.0f);
  s->SetClip(Clip(2.0f));
  EXPECT_FALSE(s->isPlaying());
  s->SetClip(nullptr);
  s->Play();  // nothing to play
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, PlayOnAwakeAndDisablingFollowTheObject) {
  GameObject* go = GameObject::Create("Music");
  // The object is inactive while the source is added and given its clip. Play on awake therefore
  // happens at activation, when there is something to play.
  go->SetActive(false);
  auto* s = go->AddComponent<AudioSource>();
  s->SetClip(Clip(5.0f));
  go->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  go->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  s->Play();  // disabled: refused with a warning
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(w_.logs().Contains("disabled"));
}

TEST_F(AudioTest, TheInstalledOutputHearsStartsSettingsAndEnds) {
  auto out = std::make_shared<FakeOutput>();
  AudioSystem::Get().SetOutput(out);
  AudioSource* s = Source(Clip(1.0f));
  s->SetVolume(0.5f);
  s->Play();
  ASSERT_EQ(out->voices.size(), 1u);
  EXPECT_FLOAT_EQ(out->voices[1].settings.volume, 0.5f);
  s->SetMute(true);
  EXPECT_TRUE(out->voices[1].settings.mute);
  AudioListener::SetVolume(0.5f);
  // The listener's volume reaches a running voice at once, without a step: 0.5 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(out->voices[1].settings.volume, 0.25f);
  s->PlayOneShot(Clip(0.2f), 2.0f);  // one-shot gain is capped at full volume
  // The source's 0.5 times the gain of 2 gives full volume, and the listener then halves it to
  // 0.5.
  EXPECT_FLOAT_EQ(out->voices[2].settings.volume, 0.5f);
  s->Pause();
  EXPECT_TRUE(out->voices[1].paused && out->voices[2].paused);
  s->UnPause();
  // Enough for the 0.2 second one-shot to end while the one second clip goes on. No time was
  // advanced during the pause, so the clip ends within the next 0.8 seconds.
  w_.advance(0.3);
  EXPECT_TRUE(out->voices[2].stopped);
  w_.advance(0.8);
  EXPECT_TRUE(out->voices[1].stopped);
  EXPECT_EQ(out->sounding(), 0);
}

TEST_F(AudioTest, ANewOutputPicksUpWhatIsSounding) {
  AudioSource* s = Source(Clip(2.0f));
  s->Play();
  w_.advance(0.5);
  auto out = std::make_shared<FakeOutput>();
  AudioSystem::Get().SetOutput(out);
  ASSERT_EQ(out->voices.size(), 1u);
  // The output was installed half a second into the clip, so the voice has to start there and not
  // at the beginning.
  EXPECT_NEAR(out->voices[1].start, 0.5f, 0.02f);
  // Destroying the source ends its voice.
  Object::DestroyImmediate(s->gameObject());
  EXPECT_TRUE(out->voices[1].stopped);
}

}  // namespace
